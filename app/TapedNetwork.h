#pragma once
#include <memory>

#include "app/ReplayLink.h"
#include "platform/services/NetworkReachability.h"

// The network's reachability in a run being recorded or played back: each answer inner gives
// goes on the tape; played back, the recorded answer of this frame is given, and a question
// the recording did not ask then is a difference (answered "not reachable").
class TapedNetwork final : public NetworkReachability {
 public:
  TapedNetwork(ReplayLink link, std::unique_ptr<NetworkReachability> inner)
      : m_link(std::move(link)), m_inner(std::move(inner)) {}

  [[nodiscard]] Status status() const override;

 private:
  ReplayLink m_link;
  std::unique_ptr<NetworkReachability> m_inner;
};
