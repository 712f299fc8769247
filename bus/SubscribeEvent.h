#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bus/SubscribeEventBase.h"
#include "bus/TopicList.h"

namespace Relay {

// A record whose handler takes the first sizeof...(Ts) message arguments converted to
// Ts (none for an untyped record). Missing arguments take the default of their type.
template <class... Ts>
class SubscribeEvent final : public SubscribeEventBase {
  static_assert(sizeof...(Ts) <= 3, "a handler takes at most three message arguments");

 public:
  using Callback = std::function<void(Ts...)>;

  SubscribeEvent(std::vector<std::string> topics, Callback callback)
      : SubscribeEventBase(std::move(topics)), m_callback(std::move(callback)) {}
  [[nodiscard]] static std::shared_ptr<SubscribeEvent> Create(TopicList topics, Callback callback) {
    return std::make_shared<SubscribeEvent>(std::move(topics).Take(), std::move(callback));
  }

  void Call(std::string_view topic, Args args) override {
    Invoke(topic, args, std::index_sequence_for<Ts...>{});
    RunPostHook();
  }
  bool Offer(std::string_view topic, Args args) override {
    if (!Accepts(topic)) return false;
    Call(topic, args);
    return true;
  }
  [[nodiscard]] std::string ToString() const override { return Describe({TypeName<Ts>()...}); }

 private:
  template <size_t... I>
  void Invoke([[maybe_unused]] std::string_view topic, [[maybe_unused]] Args args,
              std::index_sequence<I...>) {
    // Braced so the arguments convert in order and the first bad one is reported.
    std::tuple<Ts...> values{Arg<Ts>(topic, args, I)...};
    std::apply(m_callback, std::move(values));
  }

  Callback m_callback;
};

}  // namespace Relay
