#include "platform/services/BrowserVibrator.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace {
constexpr long kDefaultMilliseconds = 500;  // Android's argument-less buzz

// Buzz and pause lengths in milliseconds, the browser's way round.
void vibrateList(const std::vector<double>& lengths) {
  EM_ASM({ Module.brickwaveVibrate(HEAPF64.subarray($0 / 8, $0 / 8 + $1)); }, lengths.data(),
         lengths.size());
}
}  // namespace

void BrowserVibrator::vibrate() {
  vibrate(kDefaultMilliseconds);
}

void BrowserVibrator::vibrate(long milliseconds) {
  if (milliseconds > 0) vibrateList({static_cast<double>(milliseconds)});
}

void BrowserVibrator::vibrate(std::span<const long> pattern, int) {
  std::vector<double> lengths{0};  // no buzz before the game's leading pause
  for (long ms : pattern) lengths.push_back(static_cast<double>(std::max(0L, ms)));
  vibrateList(lengths);
}

bool BrowserVibrator::hasVibrator() const {
  return EM_ASM_INT({ return Module.brickwaveCanVibrate(); }) != 0;
}

void BrowserVibrator::cancel() {
  vibrateList({0});
}
