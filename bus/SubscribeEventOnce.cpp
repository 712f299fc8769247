#include "bus/SubscribeEventOnce.h"

#include <functional>

#include "bus/Subscriber.h"

namespace Relay {

SubscribeEventChain SubscribeEventOnce::Once(SubscribeEventChain sec) {
  // Weak: the hook lives in the record, and a strong reference back would keep the
  // record (and its subscriber) alive forever if it is never delivered.
  std::weak_ptr<Subscriber> subscriber = sec.Subscriber;
  std::weak_ptr<ISubscribeEvent> record = sec.Event;
  std::function<void()> earlier = sec.Event->PostHook();
  sec.Event->SetPostHook([earlier = std::move(earlier), subscriber, record] {
    if (earlier) earlier();
    auto s = subscriber.lock();
    auto r = record.lock();
    if (s && r) s->Unsubscribe(r);
  });
  return sec;
}

}  // namespace Relay
