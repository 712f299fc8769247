#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "bus/TextWords.h"

namespace Relay {

// A subscription's topic, sorted once into the shape most topics have, so that a publish
// decides most subscriptions with a length test and one compare: a plain name, all stars,
// a plain prefix followed by stars, or stars followed by a plain suffix. Any other pattern, and any
// case the shortcut cannot decide, goes to the full matcher, so every answer (and every error) is
// the matcher's.
class TopicPattern {
 public:
  explicit TopicPattern(std::string_view text);

  // The usual answers inline, as a publish tries every subscription's topics.
  [[nodiscard]] bool Matches(std::string_view topic) const {
    switch (m_shape) {
      case Shape::kName:
        // No special character: the walk compares character by character.
        return TextWords::Equal(m_text, topic);
      case Shape::kAllStars:
        return true;
      case Shape::kPrefix:
        // A topic not starting with the plain part never matches; one that does matches when
        // no '*' of its own meets the stars (the matcher reads that '*' as a literal).
        if (!startsWithPlain(topic)) return false;
        if (!TextWords::Contains(topic.substr(m_plain), '*')) return true;
        break;
      default:
        break;
    }
    return matchesOther(topic);
  }

 private:
  [[nodiscard]] bool startsWithPlain(std::string_view topic) const {
    return topic.size() >= m_plain &&
           TextWords::Equal(topic.substr(0, m_plain), std::string_view(m_text).substr(0, m_plain));
  }
  [[nodiscard]] bool endsWithPlain(std::string_view topic) const;
  // Matches for the suffix shape, the other shapes and a prefix met by a '*' of the topic.
  [[nodiscard]] bool matchesOther(std::string_view topic) const;

  enum class Shape : uint8_t { kName, kAllStars, kPrefix, kSuffix, kOther };

  std::string m_text;
  Shape m_shape;
  size_t m_plain = 0;  // kPrefix, kSuffix: the length of the plain part
};

}  // namespace Relay
