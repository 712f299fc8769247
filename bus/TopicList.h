#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Relay {

// The topic patterns of a subscription: one topic ("StartLevel"), a braced list
// ({"StartLevel", "StartGame"}) or a vector. Copied into the record it creates.
class TopicList {
 public:
  TopicList(const char* topic) : m_topics{std::string(topic)} {}               // NOLINT
  TopicList(std::string_view topic) : m_topics{std::string(topic)} {}          // NOLINT
  TopicList(const std::string& topic) : m_topics{topic} {}                     // NOLINT
  TopicList(std::vector<std::string> topics) : m_topics(std::move(topics)) {}  // NOLINT
  TopicList(std::initializer_list<std::string_view> topics) {
    m_topics.reserve(topics.size());
    for (std::string_view t : topics) m_topics.emplace_back(t);
  }

  [[nodiscard]] std::vector<std::string> Take() && { return std::move(m_topics); }

 private:
  std::vector<std::string> m_topics;
};

}  // namespace Relay
