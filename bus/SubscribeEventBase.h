#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bus/ISubscribeEvent.h"
#include "bus/Message.h"
#include "bus/TopicPattern.h"

namespace Relay {

// The state every record kind shares: topics, mute flag and post hook.
class SubscribeEventBase : public ISubscribeEvent {
 public:
  [[nodiscard]] bool Muting() const override { return m_muting; }
  void SetMuting(bool muting) override { m_muting = muting; }
  [[nodiscard]] const std::vector<std::string>& Topics() const override { return m_topics; }
  [[nodiscard]] bool Receives(std::string_view topic) const override { return receives(topic); }
  [[nodiscard]] const std::function<void()>& PostHook() const override { return m_postHook; }
  void SetPostHook(std::function<void()> hook) override { m_postHook = std::move(hook); }
  bool RemoveTopic(std::string_view topic) override;

 protected:
  explicit SubscribeEventBase(std::vector<std::string> topics);
  void RunPostHook() const {
    if (m_postHook) m_postHook();
  }
  // Offer's test, without a virtual call: not muted, and one of the topics matches.
  [[nodiscard]] bool Accepts(std::string_view topic) const { return !m_muting && receives(topic); }
  // "SubscribeEvent<int,bool> Topic: A,B"; no brackets without argument types.
  [[nodiscard]] std::string Describe(std::initializer_list<std::string_view> typeNames) const;
  // An InvalidCastError naming the topic and the argument position, for a failed conversion.
  [[noreturn]] static void FailArgument(std::string_view topic, size_t index,
                                        const InvalidCastError& cause);
  // Argument k converted to T; the default of T when the message carries fewer values.
  // The message by reference: its topic is read only for the error.
  template <class T>
  [[nodiscard]] static T Arg(const Message& message, size_t k) {
    if (k >= message.Arguments.size()) return T{};
    try {
      return message.Arguments[k].As<T>();
    } catch (const InvalidCastError& e) {
      FailArgument(message.Topic, k, e);
    }
  }

 private:
  [[nodiscard]] bool receives(std::string_view topic) const {
    for (const TopicPattern& pattern : m_patterns) {
      if (pattern.Matches(topic)) return true;
    }
    return false;
  }

  std::vector<std::string> m_topics;
  std::vector<TopicPattern> m_patterns;  // m_topics sorted for a quick publish, in step with them
  bool m_muting = false;
  std::function<void()> m_postHook;
};

}  // namespace Relay
