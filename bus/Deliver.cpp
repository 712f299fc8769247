#include "bus/Deliver.h"

#include <algorithm>

#include "bus/Message.h"
#include "bus/Subscriber.h"

namespace Relay {

Deliver& Deliver::Instance() {
  // Never destroyed: subscribers held by other statics may still leave it at exit.
  static Deliver& instance = *new Deliver();
  return instance;
}

int Deliver::Publish(std::string_view topic, Args args) {
  const Message message{topic, args};
  return m_booked.Run([&] {
    // Registrations are booked while this walk runs, so it walks the live list.
    int count = 0;
    for (const auto& subscriber : m_subscribers) count += subscriber->Call(message);
    return count;
  });
}

void Deliver::Subscribe(std::shared_ptr<Subscriber> subscriber) {
  if (m_booked.Active()) {
    m_booked.Book([this, subscriber] { m_subscribers.push_back(subscriber); });
  } else {
    m_subscribers.push_back(std::move(subscriber));
  }
}

void Deliver::Unsubscribe(const Subscriber& subscriber) {
  auto remove = [this, target = &subscriber] {
    auto it = std::find_if(m_subscribers.begin(), m_subscribers.end(),
                           [target](const auto& s) { return s.get() == target; });
    if (it != m_subscribers.end()) m_subscribers.erase(it);
  };
  if (m_booked.Active()) {
    m_booked.Book(remove);
  } else {
    remove();
  }
}

}  // namespace Relay
