/*
 * Counts voice ids for all devices together, so a new device does not repeat those of the last.
 */
#include "platform/audio/AudioDevice.h"

#include <atomic>

uint64_t AudioDevice::nextVoiceId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
