#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "record/SaveFileError.h"
#include "record/SaveFileReader.h"
#include "record/SaveFileWriter.h"
#include "record/UserLocalData.h"

// Any bytes either load or raise SaveFileError. A stream that loads must also survive the
// game's own round trip: written, read back and written again, the bytes stay the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const UserLocalData record = SaveFileReader::read(std::span(data, size));
    const std::vector<uint8_t> written = SaveFileWriter::write(record);
    if (SaveFileWriter::write(SaveFileReader::read(written)) != written) __builtin_trap();
  } catch (const SaveFileError&) {
  }
  return 0;
}
