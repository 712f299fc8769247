#include <cstddef>
#include <cstdint>
#include <string>

#include "record/GameContent.h"
#include "record/RewardContent.h"

// The reward content loader on arbitrary documents: a bad document must end in ContentError
// and nothing else.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)RewardContent::parse(text, "rewards.json");
  } catch (const ContentError&) {
  }
  return 0;
}
