#pragma once
#include <memory>
#include <utility>

namespace Relay {

class Subscriber;
class ISubscribeEvent;

// What every subscribe operation returns: the subscriber that holds the record and the
// record. Both are kept alive by the handle; do not store a handle inside its own
// record's handler (that would keep the record alive forever).
struct SubscribeEventChain {
  SubscribeEventChain() = default;
  SubscribeEventChain(std::shared_ptr<Relay::Subscriber> subscriber,
                      std::shared_ptr<ISubscribeEvent> subscribeEvent)
      : Subscriber(std::move(subscriber)), Event(std::move(subscribeEvent)) {}

  std::shared_ptr<Relay::Subscriber> Subscriber;
  std::shared_ptr<ISubscribeEvent> Event;
};

}  // namespace Relay
