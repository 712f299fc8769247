#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "bus/BookedEvents.h"
#include "bus/Value.h"

namespace Relay {

class Subscriber;

// The process-wide dispatcher: the registered subscribers in registration order.
// Created on first use and never destroyed, so subscribers may leave it at any time,
// even during static destruction. Main thread only.
//
// While a publish runs, registrations and removals are booked and applied in order
// when the outermost publish ends (also when it failed), so a subscriber that
// registers during a publish receives nothing of it.
class Deliver {
 public:
  [[nodiscard]] static Deliver& Instance();
  Deliver(const Deliver&) = delete;
  Deliver& operator=(const Deliver&) = delete;

  // Delivers to every subscriber in order; returns the number of records called.
  // Nested publishes from handlers are delivered completely, depth first. An exception
  // from a handler, hook, conversion or the matcher ends the publish and propagates.
  int Publish(std::string_view topic, Args args);
  void Subscribe(std::shared_ptr<Subscriber> subscriber);
  // Removes the first occurrence of subscriber.
  void Unsubscribe(const Subscriber& subscriber);

  [[nodiscard]] const std::vector<std::shared_ptr<Subscriber>>& Subscribers() const {
    return m_subscribers;
  }
  [[nodiscard]] bool Publishing() const { return m_booked.Active(); }

 private:
  Deliver() = default;

  std::vector<std::shared_ptr<Subscriber>> m_subscribers;
  BookedEvents m_booked;
};

}  // namespace Relay
