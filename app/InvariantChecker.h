#pragma once
#include <string>

#include "platform/core/Component.h"

// Soak-run guard for headless play: after the game's own update each frame it checks
// that at most 100 balls are live, that the controller's entity lists hold only live,
// undestroyed entries, and now and then that the save file on disk still loads. The
// first broken rule throws std::logic_error naming the rule and the frame.
class InvariantChecker : public Component {
 public:
  static constexpr int kSaveCheckEveryFrames = 300;

  static InvariantChecker& install(Scene& scene);
  void update() override;
  [[nodiscard]] long framesChecked() const { return m_frames; }

 private:
  void fail(const std::string& rule) const;
  template <class List>
  void checkLive(const List& list, const char* name) const;
  void checkSaveFileLoads() const;

  long m_frames = 0;
};
