/*
 * Turns the frame-by-frame state of the game into one ReportEntry per level attempt. The owner
 * calls watch() once a frame: between attempts it waits for a clear field and takes the starting
 * values, during one it counts and tracks peaks, and at the end it subtracts the starting values
 * and writes the entry. markReleased(), setChallenges() and noteReward() feed in what the game
 * state does not show. An attempt cannot end before markReleased() was called for it.
 */
#include "app/AttemptRecorder.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "play/control/GameMonitor.h"
#include "play/control/ScreenBehavior.h"
#include "play/field/LevelConfigBehavior.h"
#include "record/UserLocalData.h"

AttemptRecorder::AttemptRecorder(std::string reportFile, bool printProgress)
    : m_writer(std::move(reportFile)), m_printProgress(printProgress) {}

std::optional<int> AttemptRecorder::attemptFrames() const {
  if (!m_inAttempt) return std::nullopt;
  return m_frames;
}

const ReportEntry* AttemptRecorder::watch(const GameMonitor& gm, bool fieldClear) {
  if (!m_inAttempt) {
    // The frame that begins an attempt is not followed, so attemptFrames() is 0 until the next
    // call.
    if (gm.isPlaying() && fieldClear) begin(gm);
    return nullptr;
  }
  follow(gm);
  // Without m_released, a level that is set up but not yet started could pass for a finished one.
  if (m_released && !gm.hasStarted() && !gm.isPlaying()) return &finish(gm);
  return nullptr;
}

void AttemptRecorder::begin(const GameMonitor& gm) {
  m_inAttempt = true;
  m_released = false;
  m_frames = 0;
  m_maxBalls = 0;
  // The level on the field: after a replay "next" plays the furthest level, not the replayed.
  m_level = gm.currentLevelConfig() ? gm.currentLevelConfig()->level : gm.currentPlayingLevel();
  m_continued = false;
  m_offerUp = false;
  m_goldAtStart = UserLocalData::getInstance().gold;
  m_diamondAtStart = UserLocalData::getInstance().diamond;
  m_pickups = PickupCounter();
  m_specialsAtStart = gm.specialSkillCount();
}

void AttemptRecorder::follow(const GameMonitor& gm) {
  ++m_frames;
  m_maxBalls = std::max(m_maxBalls, static_cast<int>(gm.listBall().size()));
  const bool offerUp = gm.wiring().adMenu && gm.wiring().adMenu->isShowing;
  // The offer alone is no continue: it must have shown last frame, be gone now, and leave the game
  // playing. If it closes and the game is not playing, the flag stays as it was.
  if (m_offerUp && !offerUp && gm.isPlaying()) m_continued = true;  // the video continued it
  m_offerUp = offerUp;
  m_pickups.watch(gm);
}

const ReportEntry& AttemptRecorder::finish(const GameMonitor& gm) {
  ReportEntry r;
  r.level = m_level;
  r.blocksLeft = static_cast<int>(gm.listObstacle().size());
  r.victory = r.blocksLeft == 0;
  r.frames = m_frames;
  r.score = gm.score();
  const UserLocalData& data = UserLocalData::getInstance();
  // Gold and diamonds are differences: 500 at the start and 620 now is reported as 120.
  r.gold = data.gold - m_goldAtStart;
  r.diamond = data.diamond - m_diamondAtStart;
  for (size_t i = 0; i < r.skills.size(); ++i)
    r.skills[i] = data.getSkillLevel(static_cast<SkillType>(static_cast<int32_t>(i)));
  r.maxBalls = m_maxBalls;
  r.continued = m_continued;
  r.bonusGold = gm.bonusGold();
  r.challenges = m_challenges;
  r.pickups = m_pickups.caught();
  r.specials = gm.specialSkillCount() - m_specialsAtStart;
  // Takes the rewards and leaves the map empty, so each payment is in one line only. Those noted
  // between attempts stay for the next.
  r.rewards = std::exchange(m_rewards, {});
  m_attempts.push_back(r);
  m_inAttempt = false;
  m_challenges = 0;
  write(r);
  return m_attempts.back();
}

void AttemptRecorder::write(const ReportEntry& r) {
  try {
    m_writer.append(r);
  } catch (const std::runtime_error& e) {
    // The run goes on without its report rather than dying mid-level.
    std::fprintf(stderr, "brickwave: %s; no more report lines are written\n", e.what());
    // An empty path means no file, so later attempts neither write nor repeat the message.
    m_writer = ReportWriter("");
  }
  if (m_printProgress) std::printf("%s\n", r.progressLine().c_str());
}
