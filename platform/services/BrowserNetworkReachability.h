#pragma once
#include "platform/services/NetworkReachability.h"

// The browser's own word on the network (navigator.onLine): online reads as a local area
// network, since a page cannot tell a carrier's from a LAN; offline as not reachable.
class BrowserNetworkReachability final : public NetworkReachability {
 public:
  [[nodiscard]] Status status() const override;
};
