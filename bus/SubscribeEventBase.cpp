/*
 * Keeps a record's topic texts and the patterns built from them in two vectors with matching
 * indexes, and words its description and conversion errors.
 */
#include "bus/SubscribeEventBase.h"

#include <algorithm>

namespace Relay {

SubscribeEventBase::SubscribeEventBase(std::vector<std::string> topics)
    : m_topics(std::move(topics)) {
  m_patterns.reserve(m_topics.size());
  for (const std::string& topic : m_topics) m_patterns.emplace_back(topic);
}

// True only when this call removed the last topic; an unknown topic gives false. Of duplicate
// topics, just the first goes.
bool SubscribeEventBase::RemoveTopic(std::string_view topic) {
  auto it = std::find(m_topics.begin(), m_topics.end(), topic);
  if (it == m_topics.end()) return false;
  // The pattern goes first, while the iterator that gives its index is still valid. Removing "B"
  // from A,B,C erases index 1 in both vectors.
  m_patterns.erase(m_patterns.begin() + (it - m_topics.begin()));
  m_topics.erase(it);
  return m_topics.empty();
}

std::string SubscribeEventBase::Describe(std::initializer_list<std::string_view> typeNames) const {
  std::string text = "SubscribeEvent";
  if (typeNames.size() > 0) {
    text += '<';
    for (std::string_view name : typeNames) {
      // Just before the first name the text ends in '<', so no comma is added there.
      if (text.back() != '<') text += ',';
      text += name;
    }
    text += '>';
  }
  text += " Topic: ";
  for (size_t k = 0; k < m_topics.size(); ++k) {
    if (k > 0) text += ',';
    text += m_topics[k];
  }
  return text;
}

void SubscribeEventBase::FailArgument(std::string_view topic, size_t index,
                                      const InvalidCastError& cause) {
  // The index counts from 0 but the text from 1, so index 0 reads "argument 1".
  throw InvalidCastError("argument " + std::to_string(index + 1) + " of \"" + std::string(topic) +
                         "\": " + cause.what());
}

}  // namespace Relay
