/*
 * Collects bus messages through a subscriber of its own and answers lookups from the collected
 * list. The constructor subscribes to "*", each delivery lands in Record, and both Contains and
 * the Find overloads go through Oldest. Since Record appends and Oldest scans from the front, the
 * earliest of several equal topics wins.
 */
#include "bus/Recorder.h"

#include <algorithm>

#include "bus/Subscriber.h"

namespace Relay {

Recorder::Recorder() : m_subscriber(Subscriber::Create()) {
  m_subscriber->SubscribeWithTopic(
      "*", [this](std::string_view topic, const Value& a1, const Value& a2, const Value& a3) {
        Record(topic, a1, a2, a3);
      });
}

// Released rather than unsubscribed: no handler may reach this recorder once it is gone.
Recorder::~Recorder() {
  m_subscriber->Release();
}

void Recorder::Dispose() {
  // Messages recorded so far stay readable.
  m_subscriber->Unsubscribe();
}

void Recorder::Record(std::string_view topic, const Value& arg1, const Value& arg2,
                      const Value& arg3) {
  // The topic is a view valid for the call only, so it is copied.
  m_topics.push_back({std::string(topic), arg1, arg2, arg3});
}

bool Recorder::Contains(std::string_view topic) const {
  return Oldest(topic) != nullptr;
}

std::optional<Recorder::Message> Recorder::Find(std::string_view topic) const {
  const Message* m = Oldest(topic);
  if (!m) return std::nullopt;
  return *m;
}

// The pointer goes into m_topics, so a later Record or SetTopics may invalidate it.
const Recorder::Message* Recorder::Oldest(std::string_view topic) const {
  auto it = std::find_if(m_topics.begin(), m_topics.end(),
                         [topic](const Message& m) { return m.Item1 == topic; });
  return it == m_topics.end() ? nullptr : &*it;
}

const Value& Recorder::ValueAt(const Message& m, size_t k) {
  // Index 0 is Item2, the item after the topic; k must stay below 3.
  const Value* values[] = {&m.Item2, &m.Item3, &m.Item4};
  return *values[k];
}

}  // namespace Relay
