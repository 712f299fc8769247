#pragma once
#include <functional>

// The social SDK as the game uses it: ask whether it is initialised, initialise it
// with a completion handler, report app activation. A real SDK or StandInSocialSdk
// implements it; Services holds the installed one. Main thread only.
class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  [[nodiscard]] virtual bool isInitialized() const = 0;
  // onInitComplete runs on the main thread in a later frame, never inside this call.
  virtual void init(std::function<void()> onInitComplete) = 0;
  virtual void activateApp() = 0;
};
