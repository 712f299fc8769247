#include "platform/services/DesktopFileExchange.h"

#include <ctime>
#include <exception>
#include <filesystem>

#include "platform/core/Clock.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFileReader.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemClock.h"

namespace fs = std::filesystem;

namespace {
// The clock's ticks already hold local time, so they are split as they are.
std::string timeStamp(int64_t ticks) {
  const auto seconds =
      static_cast<std::time_t>((ticks - SystemClock::kUnixEpochTicks) / Clock::kTicksPerSecond);
  std::tm t{};
  gmtime_r(&seconds, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &t);
  return text;
}

bool plainName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos;
}

// A path told as its file and its folder apart, so that a screen can wrap the line.
std::string where(const fs::path& path) {
  return path.filename().string() + " in " + path.parent_path().string();
}

using PickedFile = std::pair<std::optional<std::vector<std::uint8_t>>, std::string>;

std::string tooLarge(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  const std::string told = ec ? "" : " " + std::to_string(size) + " bytes,";
  return "Import refused: " + where(path) + " is" + told + " more than a save can be (at most " +
         std::to_string(FileExchange::kMaxPickBytes) + ")";
}

// Refused unread past kMaxPickBytes, as a pipe or a folder in the file's place is.
PickedFile readImport(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = SafeFileReader::readBytes(path, FileExchange::kMaxPickBytes);
  } catch (const SafeFileReader::Error& e) {
    if (e.reason() == SafeFileReader::Reason::TooLarge) return {std::nullopt, tooLarge(path)};
    return {std::nullopt, "Import refused: " + where(path) + " " + e.reasonText()};
  }
  if (!bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return {std::nullopt, "No save to import: put one named " + where(path) + " and try again"};
  }
  return {std::move(bytes), "Read " + where(path)};
}

// The file an export of name is written to now: the clock's time added, and a count after it
// when that file exists.
std::string exportPath(std::string_view name) {
  const fs::path file(name);
  const std::string stem = file.stem().string() + "-" + timeStamp(Clock::now());
  const fs::path folder = fs::path(DataFolder::path()) / DesktopFileExchange::kExportFolder;
  fs::path path = folder / (stem + file.extension().string());
  for (int n = 2; fs::exists(path); ++n) {
    path = folder / (stem + "-" + std::to_string(n) + file.extension().string());
  }
  return path.string();
}
}  // namespace

std::string DesktopFileExchange::importPath() {
  return DataFolder::file(kImportFile);
}

FileExchange::Offered DesktopFileExchange::offer(std::string_view name,
                                                 std::span<const std::uint8_t> bytes) {
  if (!plainName(name)) {
    return {false, "Export refused: \"" + std::string(name) + "\" is not a file name"};
  }
  std::string path;
  try {
    path = exportPath(name);
    std::error_code ec;
    if (!fs::create_directories(fs::path(path).parent_path(), ec) && ec) {
      return {false, "Export failed: cannot make the folder " +
                         fs::path(path).parent_path().string() + " (" + ec.message() + ")"};
    }
    SafeFileWriter::replace(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  } catch (const std::exception& e) {  // the writer's, or no data folder
    return {false, "Export failed: " + (path.empty() ? "" : where(path) + ": ") + e.what()};
  }
  Log::info("File exchange: exported {} bytes to {}", bytes.size(), path);
  return {true, "Exported as " + where(path)};
}

void DesktopFileExchange::pick(Picked done) {
  PickedFile picked;
  try {
    picked = readImport(importPath());
  } catch (const std::exception& e) {  // no data folder
    picked = {std::nullopt, std::string("Import refused: ") + e.what()};
  }
  done(std::move(picked.first), std::move(picked.second));
}
