#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bus/Message.h"
#include "bus/SubscribeEventBase.h"
#include "bus/TopicList.h"

namespace Relay {

// A record whose handler takes the first sizeof...(Ts) message arguments converted to
// Ts (none for an untyped record); missing arguments take the default of their type.
// With kTopic the handler also receives the published topic first (the topic as
// published, not the pattern that matched it), a view valid for the call only.
// The handler is kept as its own type F, so a delivery calls it without a second
// indirect call.
template <class F, bool kTopic, class... Ts>
class SubscribeEventHandler final : public SubscribeEventBase {
  static_assert(sizeof...(Ts) <= 3, "a handler takes at most three message arguments");

 public:
  using Callback = F;

  SubscribeEventHandler(std::vector<std::string> topics, F callback)
      : SubscribeEventBase(std::move(topics)), m_callback(std::move(callback)) {}
  [[nodiscard]] static std::shared_ptr<SubscribeEventHandler> Create(TopicList topics, F callback) {
    return std::make_shared<SubscribeEventHandler>(std::move(topics).Take(), std::move(callback));
  }

  void Call(std::string_view topic, Args args) override { Handle(Message{topic, args}); }
  bool Offer(const Message& message) override {
    if (!Accepts(message.Topic)) return false;
    Handle(message);
    return true;
  }
  [[nodiscard]] std::string ToString() const override { return Describe({TypeName<Ts>()...}); }

 private:
  void Handle(const Message& message) {
    Invoke(message, std::index_sequence_for<Ts...>{});
    RunPostHook();
  }
  template <size_t... I>
  void Invoke([[maybe_unused]] const Message& message, std::index_sequence<I...>) {
    // Braced so the arguments convert in order and the first bad one is reported.
    if constexpr (kTopic) {
      std::tuple<std::string_view, Ts...> values{message.Topic, Arg<Ts>(message, I)...};
      std::apply(m_callback, std::move(values));
    } else {
      std::tuple<Ts...> values{Arg<Ts>(message, I)...};
      std::apply(m_callback, std::move(values));
    }
  }

  F m_callback;
};

}  // namespace Relay
