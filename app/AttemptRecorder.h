#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/PickupCounter.h"
#include "app/ReportEntry.h"
#include "app/ReportWriter.h"

class GameMonitor;

// Follows the level attempts the bot plays and reports each finished one: a line in the
// report file, a progress line on standard output if asked, and an entry in attempts().
// An attempt begins once the field is in play with no screen over it, and ends once the
// level the bot released is over (won, or lost with no continue).
class AttemptRecorder {
 public:
  // reportFile: one JSON line per attempt; empty: none.
  AttemptRecorder(std::string reportFile, bool printProgress);

  // Once a frame, before the bot acts. fieldClear: no screen is over the field. Returns the
  // attempt that finished this frame, if one did; it stays valid until the next one.
  const ReportEntry* watch(const GameMonitor& gm, bool fieldClear);
  // The bot released the touch that starts the level.
  void markReleased() { m_released = true; }
  // The stage panel started the coming attempt with this many challenges taken.
  void setChallenges(int taken) { m_challenges = taken; }
  // A reward feature paid this; it goes into the next line written, added to what the same
  // feature paid before it.
  void noteReward(const std::string& feature, const RewardPaid& paid) {
    m_rewards[feature] += paid;
  }

  // Frames into the attempt under way; empty between attempts.
  [[nodiscard]] std::optional<int> attemptFrames() const;
  [[nodiscard]] const std::vector<ReportEntry>& attempts() const { return m_attempts; }

 private:
  void begin(const GameMonitor& gm);
  void follow(const GameMonitor& gm);
  const ReportEntry& finish(const GameMonitor& gm);
  void write(const ReportEntry& r);

  ReportWriter m_writer;
  bool m_printProgress;
  std::vector<ReportEntry> m_attempts;

  bool m_inAttempt = false;
  bool m_released = false;
  int m_frames = 0;
  int m_maxBalls = 0;
  double m_goldAtStart = 0;
  double m_diamondAtStart = 0;
  int m_level = 0;
  bool m_continued = false;
  bool m_offerUp = false;  // the continue offer showed last frame
  int m_challenges = 0;    // taken in the stage panel for this attempt
  PickupCounter m_pickups;
  int m_specialsAtStart = 0;
  std::map<std::string, RewardPaid> m_rewards;  // paid since the last line
};
