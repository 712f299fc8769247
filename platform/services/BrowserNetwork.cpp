#include "platform/services/BrowserNetwork.h"

#include <emscripten.h>

#include "platform/services/NetworkReachability.h"

bool BrowserNetwork::online() {
  return EM_ASM_INT({ return Module.brickwaveOnline(); }) != 0;
}

// A page cannot tell a carrier's network from a LAN.
NetworkReachability::Status NetworkReachability::systemStatus() {
  return BrowserNetwork::online() ? Status::ViaLocalAreaNetwork : Status::NotReachable;
}
