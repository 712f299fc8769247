#include "bus/TopicPattern.h"

#include <algorithm>

#include "bus/MiniRegex.h"
#include "bus/TextWords.h"

namespace Relay {
namespace {

bool special(char c) {
  return c == MiniRegex::wild || c == MiniRegex::any || c == MiniRegex::bracketStart;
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
  } else if (firstSpecial == 0) {
    const size_t stars = m_text.find_first_not_of(MiniRegex::wild);
    if (std::find_if(m_text.begin() + static_cast<std::ptrdiff_t>(stars), m_text.end(), special) ==
        m_text.end()) {
      m_shape = Shape::kSuffix;
      m_plain = m_text.size() - stars;
    }
  }
}

bool TopicPattern::endsWithPlain(std::string_view topic) const {
  return topic.size() >= m_plain &&
         TextWords::Equal(topic.substr(topic.size() - m_plain),
                          std::string_view(m_text).substr(m_text.size() - m_plain));
}

bool TopicPattern::matchesOther(std::string_view topic) const {
  // After the stars the walk compares the plain part to the rest of the topic, so a match
  // ends with it; where the star commits is the walk's to say.
  if (m_shape == Shape::kSuffix && !endsWithPlain(topic)) return false;
  return MiniRegex::IsMatch(topic, m_text);
}

}  // namespace Relay
