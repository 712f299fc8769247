#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AdService.h"

// The ad service of desktop and headless runs: no network, results by mode.
//   ready          every placement is ready; a video lasts kDefaultSeconds
//   unavailable    no placement is ready
//   fail / skip    a shown video reports Failed / Skipped in the next frame
//   finish-after-S a video lasts S seconds (unscaled time, 0 to kMaxFinishSeconds), then
//                  reports Finished
// With a presenter (the in-game overlay), a playing video is handed to it, and it
// reports the result (the player may skip); without one the video just runs out.
// Results go through MainThread, so they arrive in a later frame; once the service
// is destroyed, pending results are dropped.
class StandInAdService final : public AdService {
 public:
  static constexpr double kDefaultSeconds = 5;
  // Longer than any real rewarded video; past it a run would seem to hang.
  static constexpr double kMaxFinishSeconds = 600;
  enum class Mode { Ready, Unavailable, Fail, Skip, FinishAfter };
  struct Config {
    Mode mode = Mode::Ready;
    double seconds = kDefaultSeconds;  // length of a video that plays
  };
  // Shows the video for seconds; calls close(result) once when it ends.
  using Presenter = std::function<void(const std::string& placement, double seconds,
                                       std::function<void(ShowResult)> close)>;

  // Parses a mode text as above; throws std::invalid_argument naming the text.
  [[nodiscard]] static Config parseMode(std::string_view text);

  StandInAdService();  // mode ready
  explicit StandInAdService(Config config);
  void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
  // Overrides the mode's readiness for one placement.
  void setReady(std::string placement, bool ready);
  [[nodiscard]] const Config& config() const { return m_config; }
  // Shows started whose result has not been delivered yet.
  [[nodiscard]] int pendingCount() const { return *m_pending; }

  [[nodiscard]] bool isReady(std::string_view placement) const override;
  void show(std::string_view placement, ShowOptions options) override;

 private:
  // Runs the caller's handler now, at most once, and not at all once the service is gone.
  using Fire = std::function<void(ShowResult)>;
  [[nodiscard]] Fire fireOnce(ShowOptions options) const;
  static void fireNextFrame(const Fire& fire, ShowResult result);
  void runOut(double until, Fire fire) const;

  Config m_config;
  std::map<std::string, bool, std::less<>> m_ready;
  Presenter m_presenter;
  std::shared_ptr<int> m_pending = std::make_shared<int>(0);  // also the alive token
};
