/*
 * Edits one subscriber's ordered record list and its membership in the Deliver. Public edits pass
 * a lambda to Change, which runs it now or books it while a delivery walks the list. The private
 * helpers touch m_events directly, so they must be reached through Change.
 */
#include "bus/Subscriber.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "bus/Deliver.h"
#include "bus/MiniRegex.h"

namespace Relay {
std::shared_ptr<Subscriber> Subscriber::Create() {
  return std::make_shared<Subscriber>(Key{});
}

SubscribeEventChain Subscriber::Subscribe(std::shared_ptr<ISubscribeEvent> se) {
  Change([this, se] { Add(se); });
  return {shared_from_this(), std::move(se)};
}

void Subscriber::Add(std::shared_ptr<ISubscribeEvent> se) {
  // Tested when the change runs, so a subscription booked before Release() is dropped too.
  if (m_released) return;
  if (!m_registered) {
    m_registered = true;
    Deliver::Instance().Subscribe(shared_from_this());
  }
  m_events.push_back(std::move(se));
}

void Subscriber::Unsubscribe() {
  Change([this] { RemoveAll(); });
}

void Subscriber::RemoveAll() {
  // The Deliver may hold the last reference to this subscriber.
  const std::shared_ptr<Subscriber> self = shared_from_this();
  while (!m_events.empty()) m_events.pop_back();
  m_registered = false;
  Deliver::Instance().Unsubscribe(*this);
}

void Subscriber::Release() {
  // Set at once, not through Change: a running walk tests it before each record and stops,
  // although the removal itself is booked.
  m_released = true;
  Unsubscribe();
}

void Subscriber::Unsubscribe(std::string_view topic) {
  // A booked change can outlive the caller's view, so the lambda owns a copy.
  Change([this, topic = std::string(topic)] { RemoveTopic(topic); });
}

void Subscriber::RemoveTopic(std::string_view topic) {
  // Backward, so an erase shifts only visited records: erasing k = 1 of three moves old index 2 to
  // 1, and the walk continues at 0.
  for (size_t k = m_events.size(); k-- > 0;) {
    if (m_events[k]->RemoveTopic(topic))
      m_events.erase(m_events.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void Subscriber::Unsubscribe(const std::shared_ptr<ISubscribeEvent>& se) {
  Change([this, se] { Remove(se.get()); });
}

void Subscriber::Remove(const ISubscribeEvent* se) {
  for (size_t k = m_events.size(); k-- > 0;) {
    if (m_events[k].get() == se) m_events.erase(m_events.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void Subscriber::Mute(bool mute) {
  Change([this, mute] {
    for (const auto& se : m_events) se->SetMuting(mute);
  });
}

void Subscriber::Mute(std::string_view topic, bool mute) {
  Change([this, topic = std::string(topic), mute] { MuteMatching(topic, mute); });
}

void Subscriber::MuteMatching(std::string_view topic, bool mute) {
  for (size_t k = m_events.size(); k-- > 0;) {
    ISubscribeEvent& se = *m_events[k];
    for (const std::string& pattern : se.Topics()) {
      if (MiniRegex::IsMatch(topic, pattern)) se.SetMuting(mute);
    }
  }
}

void Subscriber::Mute(const std::shared_ptr<ISubscribeEvent>& se, bool mute) {
  Change([this, se, mute] {
    for (const auto& e : m_events) {
      // A record missing from this list is left alone.
      if (e == se) e->SetMuting(mute);
    }
  });
}

}  // namespace Relay
