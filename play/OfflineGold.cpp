/*
 * Turns time away from the app into goldOnHold, one gold for each whole second since systemTime.
 * Losing focus and onPause write that stamp; onSetUp and regained focus read it.
 */
#include "play/OfflineGold.h"

#include <cstdint>

#include "bus/Publisher.h"
#include "platform/core/Clock.h"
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
  // Zero means no stamp was set yet; without this test the whole clock value would be paid as
  // absence.
  if (data.systemTime != 0) accrue();
  RecordStore::saveOrLog();
  Relay::Publisher::Publish("RefreshVictoryScreen");
}

void OfflineGold::onPause() {
  UserLocalData::getInstance().systemTime = Clock::now();
  RecordStore::saveOrLog();
}

void OfflineGold::accrue() {
  UserLocalData& data = UserLocalData::getInstance();
  // A wall clock set back gives a negative absence, which lowers the hoard.
  const int64_t seconds = (Clock::now() - data.systemTime) / Clock::kTicksPerSecond;
  data.goldOnHold += static_cast<double>(seconds);
}
