#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Relay {

// A subscription's topic, sorted once into the shape most topics have, so that a publish
// decides most subscriptions with a length test and one compare: a plain name, all stars,
// a plain prefix followed by stars, or stars followed by a plain suffix. Any other pattern, and any
// case the shortcut cannot decide, goes to the full matcher, so every answer (and every error) is
// the matcher's.
class TopicPattern {
 public:
  explicit TopicPattern(std::string_view text);

  [[nodiscard]] bool Matches(std::string_view topic) const;

 private:
  [[nodiscard]] bool startsWithPlain(std::string_view topic) const;
  [[nodiscard]] bool endsWithPlain(std::string_view topic) const;

  enum class Shape : uint8_t { kName, kAllStars, kPrefix, kSuffix, kOther };

  std::string m_text;
  Shape m_shape;
  size_t m_plain = 0;  // kPrefix, kSuffix: the length of the plain part
};

}  // namespace Relay
