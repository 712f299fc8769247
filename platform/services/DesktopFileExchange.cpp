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

// The save file's errors quote the path whole.
std::string toldApart(std::string text, const std::string& path) {
  const std::string quoted = "\"" + path + "\"";
  if (const size_t at = text.find(quoted); at != std::string::npos)
    text.replace(at, quoted.size(), where(path));
  return text;
}

using PickedFile = std::pair<std::optional<std::vector<std::uint8_t>>, std::string>;

PickedFile readImport(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = SaveFile::readBytes(path);
  } catch (const std::exception& e) {
    return {std::nullopt, "Import refused: " + toldApart(e.what(), path)};
  }
  if (!bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return {std::nullopt, "No save to import: put one named " + where(path) + " and try again"};
  }
  if (bytes->size() > FileExchange::kMaxPickBytes) {
    return {std::nullopt, "Import refused: " + where(path) + " is " +
                              std::to_string(bytes->size()) +
                              " bytes, more than a save can be (at most " +
                              std::to_string(FileExchange::kMaxPickBytes) + ")"};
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
    SaveFile::writeBytes(path, bytes);
  } catch (const std::exception& e) {
    return {false, "Export failed: " + toldApart(e.what(), path)};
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
