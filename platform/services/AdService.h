#pragma once
#include <functional>
#include <string_view>

// What the video ad service reports when a video closes.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

// The rewarded video ad service. A real ad SDK or StandInAdService implements it;
// Services holds the installed one. Main thread only.
class AdService {
 public:
  virtual ~AdService() = default;
  [[nodiscard]] virtual bool isReady(std::string_view placement) const = 0;
  // Returns at once; the video plays over the game. options.resultCallback runs
  // exactly once, on the main thread in a later frame, never inside this call. A
  // placement that is not ready reports Failed.
  virtual void show(std::string_view placement, ShowOptions options) = 0;
};
