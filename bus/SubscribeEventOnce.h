#pragma once
#include "bus/SubscribeEventChain.h"

namespace Relay {

// Makes a subscription one-shot.
class SubscribeEventOnce {
 public:
  // Appends to the record's post hook (after any hook already there) an unsubscribe of
  // the record from its subscriber, and returns sec. The unsubscribe is booked like any
  // change made during a delivery, so a nested republish from the handler still reaches
  // the record. Do not call from inside the record's own post hook.
  static SubscribeEventChain Once(SubscribeEventChain sec);
};

}  // namespace Relay
