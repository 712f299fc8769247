#include "play/control/OfflineGold.h"

#include <algorithm>
#include <cstdint>

#include "bus/Publisher.h"
#include "platform/core/Clock.h"
#include "play/control/Topics.h"
#include "record/RecordLimits.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"

void OfflineGold::onSetUp() {
  if (UserLocalData::getInstance().systemTime == 0) return;
  accrue();
  RecordStore::saveOrLog();
}

void OfflineGold::onFocus(bool focused) {
  UserLocalData& data = UserLocalData::getInstance();
  if (!focused) {
    data.systemTime = Clock::now();
    RecordStore::saveOrLog();
    return;
  }
  if (data.systemTime != 0) accrue();
  RecordStore::saveOrLog();
  Relay::Publisher::Publish(Topics::kRefreshVictoryScreen);
}

void OfflineGold::onPause() {
  UserLocalData::getInstance().systemTime = Clock::now();
  RecordStore::saveOrLog();
}

int64_t OfflineGold::absenceSeconds(int64_t now, int64_t systemTime) {
  // A wall clock set back gives a negative absence, which lowers the hoard; a stamp from a
  // crafted file would overflow the difference or pay for centuries, so the absence is held
  // to what a clock change can give.
  int64_t ticks = 0;
  if (__builtin_sub_overflow(now, systemTime, &ticks))
    return systemTime > now ? -kMaxAbsenceSeconds : kMaxAbsenceSeconds;
  return std::clamp(ticks / Clock::kTicksPerSecond, -kMaxAbsenceSeconds, kMaxAbsenceSeconds);
}

// The stamp moves on by what was paid, so a later set-up or focus pays only the time since;
// left where it was, every start paid the same absence again.
void OfflineGold::accrue() {
  UserLocalData& data = UserLocalData::getInstance();
  const int64_t now = Clock::now();
  const int64_t seconds = absenceSeconds(now, data.systemTime);
  data.goldOnHold = RecordLimits::hoard(data.goldOnHold + static_cast<double>(seconds));
  const bool heldToMaximum = seconds == kMaxAbsenceSeconds || seconds == -kMaxAbsenceSeconds;
  data.systemTime = heldToMaximum ? now : data.systemTime + seconds * Clock::kTicksPerSecond;
}
