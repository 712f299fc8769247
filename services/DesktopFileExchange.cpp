/*
 * Exports bytes to a time-stamped file and imports them from one fixed file in the data folder.
 * offer checks the name, picks a free path through exportPath, creates the folder and writes; pick
 * reads through readImport and runs its callback before returning. Standard exceptions on either
 * path become message text.
 */
#include "services/DesktopFileExchange.h"

#include <ctime>
#include <exception>
#include <filesystem>

#include "platform/core/Clock.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/SystemClock.h"
#include "record/SaveFile.h"

namespace fs = std::filesystem;

namespace {
// The clock's ticks already hold local time, so they are split as they are.
std::string timeStamp(int64_t ticks) {
  // Moves the ticks to the Unix epoch, then drops the fraction of a second.
  const auto seconds =
      static_cast<std::time_t>((ticks - SystemClock::kUnixEpochTicks) / Clock::kTicksPerSecond);
  std::tm t{};
  // localtime_r would add the zone offset a second time.
  gmtime_r(&seconds, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &t);
  return text;
}

// Barring a leading dot excludes "." and ".."; barring the slash keeps the name inside the export
// folder. "save.json" passes, "../save.json" does not.
bool plainName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos;
}

using PickedFile = std::pair<std::optional<std::vector<std::uint8_t>>, std::string>;

PickedFile readImport(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = SaveFile::readBytes(path);
  if (!bytes) {
    std::error_code ec;
    // Makes the folder the message points to. The error code overload does not throw, and the
    // message is returned even if this fails.
    fs::create_directories(fs::path(path).parent_path(), ec);
    return {std::nullopt, "No save to import: put one named " + fs::path(path).filename().string() +
                              " in " + fs::path(path).parent_path().string() + " and try again"};
  }
  // A file of exactly kMaxPickBytes is still accepted.
  if (bytes->size() > FileExchange::kMaxPickBytes) {
    return {std::nullopt, "Import refused: " + path + " is " + std::to_string(bytes->size()) +
                              " bytes, more than a save can be (at most " +
                              std::to_string(FileExchange::kMaxPickBytes) + ")"};
  }
  return {std::move(bytes), "Read " + path};
}
}  // namespace

std::string DesktopFileExchange::exportPath(std::string_view name) {
  const fs::path file(name);
  const std::string stem = file.stem().string() + "-" + timeStamp(Clock::now());
  const fs::path folder = fs::path(DataFolder::path()) / kExportFolder;
  fs::path path = folder / (stem + file.extension().string());
  // Exports of one name within the same second share a stamp: the second gets "-2", the third
  // "-3".
  for (int n = 2; fs::exists(path); ++n) {
    path = folder / (stem + "-" + std::to_string(n) + file.extension().string());
  }
  return path.string();
}

std::string DesktopFileExchange::importPath() {
  return DataFolder::file(kImportFile);
}

FileExchange::Offered DesktopFileExchange::offer(std::string_view name,
                                                 std::span<const std::uint8_t> bytes) {
  if (!plainName(name))
    return {false, "Export refused: \"" + std::string(name) + "\" is not a file name"};
  try {
    const std::string path = exportPath(name);
    // An existing folder is no error; a real failure throws and is reported below.
    fs::create_directories(fs::path(path).parent_path());
    SaveFile::writeBytes(path, bytes);
    Log::info("File exchange: exported {} bytes to {}", bytes.size(), path);
    return {true, "Exported as " + fs::path(path).filename().string() + " in " +
                      fs::path(path).parent_path().string()};
  } catch (const std::exception& e) {
    return {false, std::string("Export failed: ") + e.what()};
  }
}

void DesktopFileExchange::pick(Picked done) {
  PickedFile picked;
  try {
    picked = readImport(importPath());
  } catch (const std::exception& e) {
    picked = {std::nullopt, std::string("Import refused: ") + e.what()};
  }
  // Called outside the try, so an exception from the callback is not taken for a failed import and
  // done runs once.
  done(std::move(picked.first), std::move(picked.second));
}
