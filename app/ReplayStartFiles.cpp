/*
 * Copies a fixed set of data-folder files into memory and writes them out to a folder again. Both
 * directions share kNames, so a name that read() can return is one that write() accepts. A failed
 * read drops that file and goes on, while a failed write ends the whole call with an exception.
 */
#include "app/ReplayStartFiles.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/core/SafeFileReader.h"
#include "platform/core/SafeFileWriter.h"
#include "play/field/DisplayOptions.h"
#include "record/RatingPromptSettings.h"
#include "record/SaveTransfer.h"
#include "record/SoundSettings.h"

namespace {
constexpr std::string_view kNames[] = {SaveTransfer::kFileName, DisplayOptions::kFileName,
                                       SoundSettings::kFileName, RatingPromptSettings::kFileName};
}  // namespace

std::vector<ReplayStartFile> ReplayStartFiles::read(const std::string& folder) {
  std::vector<ReplayStartFile> files;
  for (std::string_view name : kNames) {
    try {
      const std::optional<std::vector<uint8_t>> bytes = SafeFileReader::readBytes(
          folder + "/" + std::string(name), ReplayFile::kMaxStartFileBytes);
      if (bytes) files.push_back({std::string(name), *bytes});
    } catch (const SafeFileReader::Error&) {
      // The game cannot read it either; the replay starts without it.
    }
  }
  return files;
}

void ReplayStartFiles::write(const std::vector<ReplayStartFile>& files, const std::string& folder) {
  for (const ReplayStartFile& f : files) {
    // An exact match against the list also refuses a name holding path parts such as "../", so the
    // target below is one of the listed files in folder.
    if (std::find(std::begin(kNames), std::end(kNames), f.name) == std::end(kNames)) continue;
    try {
      SafeFileWriter::replace(folder + "/" + f.name,
                              {reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size()});
    } catch (const SafeFileWriter::Error& e) {
      throw std::runtime_error("cannot write " + f.name + " for the replay: " + e.what());
    }
  }
}
