#pragma once
#include <optional>

// Whether any network is there, as the platform reports it: no traffic is sent.
// On desktops the system check reads the machine's interfaces (one that is up,
// running and not loopback, with an address, counts as a local area network);
// desktops have no carrier data. A browser says only online or not, and online
// reads as a local area network. Offline runs and tests fix the answer. A phone
// build derives from it. Main thread only.
class NetworkReachability {
 public:
  enum class Status { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

  // The system check.
  NetworkReachability() = default;
  // Always answers status.
  explicit NetworkReachability(Status fixed) : m_fixed(fixed) {}
  virtual ~NetworkReachability() = default;

  [[nodiscard]] virtual Status status() const { return m_fixed ? *m_fixed : systemStatus(); }
  [[nodiscard]] bool isReachable() const { return status() != Status::NotReachable; }
  // The platform's own check, defined with it: the machine's interfaces on desktops
  // (NetworkReachability.cpp), navigator.onLine in the browser (BrowserNetwork.cpp).
  [[nodiscard]] static Status systemStatus();

 private:
  std::optional<Status> m_fixed;
};
