#pragma once
#include <optional>

// Whether any network is there, as the platform reports it: no traffic is sent.
// The system check reads the machine's interfaces (one that is up, running and
// not loopback, with an address, counts as a local area network); desktops have
// no carrier data. Offline runs and tests fix the answer. A phone build derives
// from it. Main thread only.
class NetworkReachability {
 public:
  enum class Status { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

  // The system check.
  NetworkReachability() = default;
  // Always answers status.
  explicit NetworkReachability(Status fixed) : m_fixed(fixed) {}
  virtual ~NetworkReachability() = default;

  [[nodiscard]] virtual Status status() const;
  [[nodiscard]] bool isReachable() const { return status() != Status::NotReachable; }

 private:
  std::optional<Status> m_fixed;
};
