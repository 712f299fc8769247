/*
 * Walks the machine's interface addresses and stops at the first one that counts as a network.
 */
#include "platform/services/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

NetworkReachability::Status NetworkReachability::systemStatus() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Status::NotReachable;
  bool up = false;
  for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // getifaddrs may list an interface without an address, and reading its family would
    // dereference null.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up ? Status::ViaLocalAreaNetwork : Status::NotReachable;
}
