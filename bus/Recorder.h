#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bus/RecorderTuple.h"
#include "bus/Value.h"

namespace Relay {

class Subscriber;

// Keeps every message published from construction until Dispose (or destruction):
// topic and first three values, none where the message carried fewer. Tied to no scene
// object; the list is never trimmed. Not copyable or movable: its handler points here.
class Recorder {
 public:
  template <class... Ts>
  using Tuple = RecorderTuple<Ts...>;
  using Message = Tuple<std::string, Value, Value, Value>;

  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  [[nodiscard]] const std::vector<Message>& Topics() const { return m_topics; }
  void SetTopics(std::vector<Message> topics) { m_topics = std::move(topics); }

  // Plain text comparison of recorded topics; no patterns.
  [[nodiscard]] bool Contains(std::string_view topic) const;
  // The oldest message with exactly that topic, or none.
  [[nodiscard]] std::optional<Message> Find(std::string_view topic) const;
  // The oldest such message with its first values converted; throws InvalidCastError for
  // a value of another type, or none where a number or flag is asked for.
  template <class T1, class... Ts>
  [[nodiscard]] std::optional<Tuple<std::string, T1, Ts...>> Find(std::string_view topic) const {
    static_assert(sizeof...(Ts) <= 2, "a message keeps three values");
    const Message* m = Oldest(topic);
    if (!m) return std::nullopt;
    return Convert<T1, Ts...>(*m, std::index_sequence_for<T1, Ts...>{});
  }

  void Dispose();

 private:
  void Record(std::string_view topic, const Value& arg1, const Value& arg2, const Value& arg3);
  [[nodiscard]] const Message* Oldest(std::string_view topic) const;
  [[nodiscard]] static const Value& ValueAt(const Message& m, size_t k);
  template <class... Ts, size_t... I>
  static Tuple<std::string, Ts...> Convert(const Message& m, std::index_sequence<I...>) {
    return {m.Item1, ValueAt(m, I).template As<Ts>()...};
  }

  std::shared_ptr<Subscriber> m_subscriber;
  std::vector<Message> m_topics;
};

}  // namespace Relay
