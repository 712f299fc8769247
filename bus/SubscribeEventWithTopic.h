#pragma once
#include <functional>
#include <string_view>

#include "bus/SubscribeEventHandler.h"

namespace Relay {

// Like SubscribeEvent, but the handler also receives the published topic first.
// Subscriber::SubscribeWithTopic keeps the handler's own type instead.
template <class... Ts>
using SubscribeEventWithTopic =
    SubscribeEventHandler<std::function<void(std::string_view, Ts...)>, true, Ts...>;

}  // namespace Relay
