/*
 * Keeps a run's replays as files and the newest one in memory too. The constructor lists what is
 * already in the folder; add() names a replay, queues it on the SaveWriter and prunes the list,
 * whose order decides what goes first. lastPath() waits for that queue, while keepLast() writes
 * from memory and does not. Why a queued write failed is told by takeErrors().
 */
#include "record/ReplayStore.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/SafeFileWriter.h"
#include "record/SaveWriter.h"

namespace fs = std::filesystem;

namespace {
// The name's time is the computer's, not the game's clock: the game's readings are what a
// replay records, and naming a file must not add one.
std::string timeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// kept/ is a folder, so it is not listed and prune() does not reach it.
bool isReplay(const fs::directory_entry& e) {
  return e.is_regular_file() && e.path().extension() == ReplayStore::kExtension;
}

void makeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    throw std::runtime_error("cannot make the replay folder \"" + folder.string() +
                             "\": " + (ec ? ec.message() : "a file is in its place"));
  }
}
}  // namespace

ReplayStore::ReplayStore(std::string folder)
    : m_folder(fs::path(folder) / kFolder), m_writer(std::make_unique<SaveWriter>()) {
  std::error_code ec;
  // With ec given, a missing folder yields an empty range, so a first run starts with no names.
  for (const fs::directory_entry& e : fs::directory_iterator(m_folder, ec)) {
    if (isReplay(e)) m_names.push_back(e.path().filename().string());
  }
  std::sort(m_names.begin(), m_names.end());
}

// Defined here because unique_ptr needs the whole SaveWriter to destroy it, and the header only
// declares it.
ReplayStore::~ReplayStore() = default;

void ReplayStore::flush() {
  m_writer->flush();
}

std::string ReplayStore::add(std::vector<uint8_t> bytes, int attempt) {
  makeFolder(m_folder);
  const std::string name =
      fmt::format("attempt-{}-{}-{:04d}{}", timeStamp(), getpid(), attempt, kExtension);
  m_lastPath = (fs::path(m_folder) / name).string();
  // Copied before bytes is moved away below; keepLast() writes from this copy.
  m_lastBytes = bytes;
  m_writer->write(m_lastPath, std::move(bytes));
  // An attempt number added twice in one second gives the same name; listed twice, it would let
  // prune() delete the newer file early.
  m_names.erase(std::remove(m_names.begin(), m_names.end(), name), m_names.end());
  m_names.push_back(name);
  prune();
  return m_lastPath;
}

void ReplayStore::prune() {
  // The newest are far fewer than kKeep writes behind, so no file removed here is still queued.
  while (m_names.size() > kKeep) {
    // A failed removal is passed over and the name dropped all the same, or the loop would not
    // end.
    std::error_code ec;
    fs::remove(fs::path(m_folder) / m_names.front(), ec);
    m_names.erase(m_names.begin());
  }
}

std::string ReplayStore::lastPath() {
  m_writer->flush();
  return m_lastPath;
}

std::string ReplayStore::lastName() const {
  return fs::path(m_lastPath).filename().string();
}

std::string ReplayStore::keepLast() {
  if (m_lastPath.empty()) throw std::runtime_error("no attempt has a replay yet");
  const fs::path kept = fs::path(m_folder) / kKeptFolder;
  makeFolder(kept);
  const std::string path = (kept / lastName()).string();
  try {
    SafeFileWriter::replace(
        path, {reinterpret_cast<const char*>(m_lastBytes.data()), m_lastBytes.size()});
  } catch (const SafeFileWriter::Error& e) {
    throw std::runtime_error("the replay cannot be kept: " + std::string(e.what()));
  }
  return path;
}

std::vector<std::string> ReplayStore::takeErrors() {
  std::vector<std::string> lines;
  for (const SaveWriter::Result& r : m_writer->takeResults()) {
    if (!r.error.empty()) lines.push_back("a replay could not be written: " + r.error);
  }
  return lines;
}
