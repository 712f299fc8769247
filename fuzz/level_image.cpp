// Arbitrary bytes as a level image: refusals are fine, crashes and leaks are bugs.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "record/LevelImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const LevelImage image = LevelImage::decode(std::span<const uint8_t>(data, size), "fuzz.png");
    (void)image.blocks(4);
  } catch (const std::exception&) {
    // A refused image or a pixel naming no template: both are the expected outcome.
  }
  return 0;
}
