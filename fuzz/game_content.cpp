#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ContentFolder.h"
#include "play/GameContent.h"

// The content loader on arbitrary documents, with the shipped level images at hand: a
// bad document must end in ContentError and nothing else.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)GameContent::parse(text, "game.json", ContentFolder::path());
  } catch (const ContentError&) {
  }
  return 0;
}
