/*
 * Asks the page's navigator.onLine afresh on each call and maps it to a Status.
 */
#include "platform/services/BrowserNetworkReachability.h"

#include <emscripten.h>

NetworkReachability::Status BrowserNetworkReachability::status() const {
  const bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
  return online ? Status::ViaLocalAreaNetwork : Status::NotReachable;
}
