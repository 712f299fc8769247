#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/VideoClipFile.h"

// Any bytes either decode or raise VideoClipError. A clip that decodes holds what its header
// says, within the decoder's budget of pixels, so a small file claiming many large frames is
// refused before the frames are made (the fuzzer's memory limit would end the run otherwise).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const VideoClipFile::Frames f =
        VideoClipFile::decode({reinterpret_cast<const char*>(data), size}, "fuzz.bwv");
    const int64_t pixels = int64_t{f.width} * f.height * static_cast<int64_t>(f.images.size());
    if (pixels > VideoClipFile::kMaxTotalPixels) __builtin_trap();
    for (const auto& image : f.images)
      if (image.size() != static_cast<size_t>(f.width) * static_cast<size_t>(f.height))
        __builtin_trap();
  } catch (const VideoClipError&) {
  }
  return 0;
}
