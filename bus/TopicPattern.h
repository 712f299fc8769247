#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bus/TextWords.h"

namespace Relay {

// A subscription's topic, sorted once into the shape most topics have, so that a publish
// decides most subscriptions with a length test and a few compares: a plain name, all stars,
// a plain prefix followed by stars, stars followed by a plain suffix, or a pattern of fixed
// length (plain runs, '?' and lone classes, no star), kept as the pieces to compare. Any other
// pattern, and any case the shortcut cannot decide, goes to the full matcher, so every answer
// (and every error) is the matcher's. Plain pieces between single stars are kept as pieces,
// so such a pattern is a few searches and compares.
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
      case Shape::kFixed:
        return matchesFixed(topic);
      default:
        break;
    }
    return matchesOther(topic);
  }

 private:
  // A word of a fixed-length pattern's plain characters as they stand in a matching topic,
  // read from offset on; mask keeps the bytes that hold one.
  struct PlainWord {
    size_t offset;
    uint64_t expected;
    uint64_t mask;
  };
  // A plain piece of the pattern between stars, as offset and length in the text.
  struct Piece {
    uint32_t offset;
    uint32_t length;
  };
  // A class of a fixed-length pattern, with its element, at position at of the topic.
  struct ClassAt {
    size_t at;
    int bits;
    char element;  // '?' or a literal
  };

  [[nodiscard]] bool startsWithPlain(std::string_view topic) const {
    return topic.size() >= m_plain &&
           TextWords::Equal(topic.substr(0, m_plain), std::string_view(m_text).substr(0, m_plain));
  }
  [[nodiscard]] bool endsWithPlain(std::string_view topic) const;
  // Reads text as plain runs, '?' and lone classes; false for anything else.
  [[nodiscard]] bool readFixed();
  [[nodiscard]] bool matchesFixed(std::string_view topic) const;
  // Reads text as an optional plain head, then pieces each after one '*', then optional
  // trailing stars; false for anything else.
  [[nodiscard]] bool readPieces();
  [[nodiscard]] bool matchesPieces(std::string_view topic) const;
  // Matches for the suffix shape, the other shapes and a prefix met by a '*' of the topic.
  [[nodiscard]] bool matchesOther(std::string_view topic) const;

  enum class Shape : uint8_t { kName, kAllStars, kPrefix, kSuffix, kFixed, kPieces, kOther };

  std::string m_text;
  Shape m_shape;
  size_t m_plain = 0;              // kPrefix, kSuffix: the length of the plain part
  size_t m_length = 0;             // kFixed: the length of every matching topic but the text itself
  std::vector<PlainWord> m_words;  // kFixed
  std::vector<ClassAt> m_classes;  // kFixed
  std::vector<Piece> m_pieces;     // kPieces: the pieces after the stars
  bool m_trailingStar = false;     // kPieces
};

}  // namespace Relay
