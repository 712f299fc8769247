#pragma once
#include <functional>

#include "bus/SubscribeEventHandler.h"

namespace Relay {

// A record whose handler takes the first sizeof...(Ts) message arguments converted to
// Ts, held in a std::function. Subscriber::Subscribe keeps the handler's own type instead.
template <class... Ts>
using SubscribeEvent = SubscribeEventHandler<std::function<void(Ts...)>, false, Ts...>;

}  // namespace Relay
