#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/SocialSdk.h"

// The social SDK of desktop and headless runs: initialisation completes
// kInitFrames frames after init() (through MainThread), as a real SDK's would
// after its round trip; activation reports are logged and counted. Pending
// completions are dropped once the stand-in is destroyed.
class StandInSocialSdk final : public SocialSdk {
 public:
  static constexpr int kInitFrames = 2;

  [[nodiscard]] bool isInitialized() const override { return m_state->initialized; }
  void init(std::function<void()> onInitComplete) override;
  void activateApp() override;
  [[nodiscard]] int activationCount() const { return m_activations; }

 private:
  struct State {
    bool initialized = false;
    bool initializing = false;
    std::vector<std::function<void()>> waiting;
  };
  static void completeAfter(std::weak_ptr<State> state, int frames);

  std::shared_ptr<State> m_state = std::make_shared<State>();
  int m_activations = 0;
};
