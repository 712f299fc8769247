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

// Like SubscribeEvent, but the handler also receives the published topic first
// (the topic as published, not the pattern that matched it). The view is valid
// for the duration of the call only.
template <class... Ts>
class SubscribeEventWithTopic final : public SubscribeEventBase {
  static_assert(sizeof...(Ts) <= 3, "a handler takes at most three message arguments");

 public:
  using Callback = std::function<void(std::string_view, Ts...)>;

  SubscribeEventWithTopic(std::vector<std::string> topics, Callback callback)
      : SubscribeEventBase(std::move(topics)), m_callback(std::move(callback)) {}
  [[nodiscard]] static std::shared_ptr<SubscribeEventWithTopic> Create(TopicList topics,
                                                                       Callback callback) {
    return std::make_shared<SubscribeEventWithTopic>(std::move(topics).Take(), std::move(callback));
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
  void Invoke(std::string_view topic, [[maybe_unused]] Args args, std::index_sequence<I...>) {
    std::tuple<std::string_view, Ts...> values{topic, Arg<Ts>(topic, args, I)...};
    std::apply(m_callback, std::move(values));
  }

  Callback m_callback;
};

}  // namespace Relay
