#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "record/ReplayFile.h"
#include "record/ReplayFileError.h"

namespace {
// A replay that reads must read back the same after the game writes it again.
void readAndRewrite(std::span<const uint8_t> bytes) {
  try {
    const std::vector<uint8_t> written = ReplayFile::decode(bytes).encode();
    if (ReplayFile::decode(written).encode() != written) __builtin_trap();
  } catch (const ReplayFileError&) {
  }
}
}  // namespace

// Any bytes either read as a replay or raise ReplayFileError. The input is tried as it is, and
// sealed: read as the magic and version, then the contents, with the length and the checksum
// put in, so that changed bytes reach the sections instead of stopping at the checksum.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readAndRewrite({data, size});
  constexpr size_t kHead = sizeof(ReplayFile::kMagic) + 2;
  if (size < kHead) return 0;
  std::vector<uint8_t> sealed(data, data + kHead);
  const size_t length = size - kHead;
  for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<uint8_t>(length >> (8 * i)));
  sealed.insert(sealed.end(), data + kHead, data + size);
  const uint32_t crc = ReplayFile::checksum(sealed);
  for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  readAndRewrite(sealed);
  return 0;
}
