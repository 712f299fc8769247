#include "bus/TopicPattern.h"

#include <algorithm>
#include <cstring>

#include "bus/MiniRegex.h"
#include "bus/TextWords.h"

namespace Relay {
namespace {

bool special(char c) {
  return c == MiniRegex::wild || c == MiniRegex::any || c == MiniRegex::bracketStart;
}

// The class bit of a well-formed group "[x-y]" at p restricting a '?' or a literal and
// followed by no further group (which the matcher would add to the class), else 0.
int loneClassBit(std::string_view text, size_t p) {
  if (text.size() - p < 6 || text[p + 2] != MiniRegex::hyphen ||
      text[p + 4] != MiniRegex::bracketEnd) {
    return 0;
  }
  const char from = text[p + 1];
  const char to = text[p + 3];
  int bit = 0;
  if (from == '0' && to == '9') bit = MiniRegex::numeric09;
  if (from == '1' && to == '9') bit = MiniRegex::numeric19;
  if (from == 'A' && to == 'Z') bit = MiniRegex::upper;
  if (from == 'a' && to == 'z') bit = MiniRegex::lower;
  const size_t element = p + 5;
  if (text.size() - element > 4 && text[element + 2] == MiniRegex::hyphen) return 0;
  if (text[element] == MiniRegex::wild || text[element] == MiniRegex::bracketStart) return 0;
  return bit;
}

bool plain(std::string_view text) {
  return std::none_of(text.begin(), text.end(), special);
}

// The length of the plain part of a text made of stars followed by plain characters, else 0.
size_t plainSuffix(std::string_view text) {
  const size_t stars = text.find_first_not_of(MiniRegex::wild);
  if (stars == 0 || stars == std::string_view::npos) return 0;
  return plain(text.substr(stars)) ? text.size() - stars : 0;
}

}  // namespace

TopicPattern::TopicPattern(std::string_view text) : m_text(text), m_shape(Shape::kOther) {
  const size_t firstSpecial =
      static_cast<size_t>(std::find_if(m_text.begin(), m_text.end(), special) - m_text.begin());
  if (firstSpecial == m_text.size()) {
    m_shape = Shape::kName;
  } else if (MiniRegex::IsTailAllWild(m_text, firstSpecial)) {
    m_shape = firstSpecial == 0 ? Shape::kAllStars : Shape::kPrefix;
    m_plain = firstSpecial;
  } else if (const size_t suffix = plainSuffix(m_text); suffix != 0) {
    m_shape = Shape::kSuffix;
    m_plain = suffix;
  } else if (readFixed()) {
    m_shape = Shape::kFixed;
  } else if (readPieces()) {
    m_shape = Shape::kPieces;
  }
}

bool TopicPattern::readPieces() {
  const std::string_view text = m_text;
  size_t p = text.find(MiniRegex::wild);
  if (!plain(text.substr(0, p))) return false;
  m_plain = p;  // the head before the first star
  while (p < text.size()) {
    // p is at a star: either the stars end the text, or one star and a plain piece follow.
    if (MiniRegex::IsTailAllWild(text, p)) {
      m_trailingStar = true;
      break;
    }
    const size_t from = p + 1;
    const size_t end = std::min(text.find(MiniRegex::wild, from), text.size());
    if (end == from || !plain(text.substr(from, end - from))) return false;
    m_pieces.push_back({static_cast<uint32_t>(from), static_cast<uint32_t>(end - from)});
    p = end;
  }
  return !m_pieces.empty();
}

bool TopicPattern::readFixed() {
  // The plain characters at their places in a matching topic, and where they stand.
  std::string expected;
  std::string plain;
  for (size_t p = 0; p < m_text.size(); ++p) {
    const char c = m_text[p];
    if (c == MiniRegex::wild) return false;
    if (c == MiniRegex::bracketStart) {
      const int bit = loneClassBit(m_text, p);
      if (bit == 0) return false;
      m_classes.push_back({expected.size(), bit, m_text[p + 5]});
      p += 5;
    }
    const bool literal = c != MiniRegex::any && c != MiniRegex::bracketStart;
    expected += literal ? c : '\0';
    plain += literal ? '\xff' : '\0';
  }
  m_length = expected.size();
  // Whole words, the last one overlapping the word before it; one short word below eight.
  const size_t width = std::min(m_length, sizeof(uint64_t));
  for (size_t offset = 0; offset < m_length; offset += width) {
    const size_t at = std::min(offset, m_length - width);
    m_words.push_back({at, TextWords::Load(expected.data() + at, width),
                       TextWords::Load(plain.data() + at, width)});
  }
  return true;
}

bool TopicPattern::matchesFixed(std::string_view topic) const {
  // Every element takes one character, so only a topic of the pattern's length matches; the
  // text itself, longer when it holds a class, matches as well.
  if (topic.size() != m_length) return TextWords::Equal(m_text, topic);
  const size_t width = std::min(m_length, sizeof(uint64_t));
  for (const PlainWord& word : m_words) {
    if (((TextWords::Load(topic.data() + word.offset, width) ^ word.expected) & word.mask) != 0) {
      return false;
    }
  }
  for (const ClassAt& c : m_classes) {
    const char got = topic[c.at];
    if ((c.element != MiniRegex::any && c.element != got) || !MiniRegex::Filter(got, c.bits)) {
      return false;
    }
  }
  return true;
}

bool TopicPattern::matchesPieces(std::string_view topic) const {
  if (TextWords::Equal(m_text, topic)) return true;
  if (!startsWithPlain(topic)) return false;
  const char* at = topic.data() + m_plain;
  const char* const end = topic.data() + topic.size();
  const char* const last = end - 1;
  // A '*' of the topic facing a star is a literal to the matcher, which decides that.
  const auto facesStar = [&] { return at != end && *at == MiniRegex::wild; };
  for (size_t k = 0; k < m_pieces.size(); ++k) {
    if (facesStar()) return MiniRegex::IsMatch(topic, m_text);
    const char* const piece = m_text.data() + m_pieces[k].offset;
    const size_t length = m_pieces[k].length;
    // The star commits at the end of the first run of the piece's first character.
    const char* j = TextWords::Find(at, end, piece[0]);
    if (j == end) return false;
    while (j != last && j[1] == piece[0]) ++j;
    if (j == last) return length == 1 && k + 1 == m_pieces.size();
    if (static_cast<size_t>(end - j) < length || !TextWords::Equal({j, length}, {piece, length})) {
      return false;
    }
    at = j + length;
  }
  if (m_trailingStar) return !facesStar() || MiniRegex::IsMatch(topic, m_text);
  return at == end;
}

bool TopicPattern::endsWithPlain(std::string_view topic) const {
  return topic.size() >= m_plain &&
         TextWords::Equal(topic.substr(topic.size() - m_plain),
                          std::string_view(m_text).substr(m_text.size() - m_plain));
}

bool TopicPattern::matchesOther(std::string_view topic) const {
  if (m_shape == Shape::kPieces) return matchesPieces(topic);
  if (m_shape == Shape::kSuffix) {
    // After the stars the walk compares the plain part to the rest of the topic, so a match
    // ends with it.
    if (!endsWithPlain(topic)) return false;
    // A single star facing a plain character commits at the end of the first run of the
    // plain part's first character; the rest of the topic from there must be that part.
    const size_t stars = m_text.size() - m_plain;
    if (stars == 1 && topic[0] != MiniRegex::wild) {
      const char first = m_text[1];
      size_t j = topic.find(first);
      while (j + 1 < topic.size() && topic[j + 1] == first) ++j;
      if (j + 1 == topic.size()) return m_plain == 1;
      return topic.size() - j == m_plain;
    }
  }
  return MiniRegex::IsMatch(topic, m_text);
}

}  // namespace Relay
