#include "play/field/GameUtils.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>

#include "record/RecordStore.h"

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

// Truncates toward zero like a cast to int32, but NaN gives 0 and values out of range stick
// at the ends instead of being undefined.
int32_t truncateToInt32(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// At least two digits, a minus sign in front of them: -5 gives "-05".
std::string twoDigits(int32_t value) {
  return value < 0 ? fmt::format("-{:02}", -static_cast<int64_t>(value))
                   : fmt::format("{:02}", value);
}

}  // namespace

std::string GameUtils::savePath() {
  return RecordStore::savePath();
}

void GameUtils::saveGame() {
  RecordStore::save();
}

void GameUtils::loadGame() {
  RecordStore::load();
}

int64_t GameUtils::ticksToSeconds(int64_t pTicks) {
  return pTicks / kTicksPerSecond;
}

std::string GameUtils::floatToMinSec(float pValue) {
  const int32_t t = truncateToInt32(pValue);
  return fmt::format("{}:{}", t / 60, twoDigits(t % 60));
}

std::string GameUtils::floatToHourMinSec(float pValue) {
  const int32_t minutes = truncateToInt32(pValue / 60.0f);
  const int32_t seconds = truncateToInt32(std::fmod(pValue, 60.0f)) % 60;
  return fmt::format("{}:{}:{}", minutes / 60, twoDigits(minutes % 60), twoDigits(seconds));
}
