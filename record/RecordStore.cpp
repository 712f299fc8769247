#include "record/RecordStore.h"

#include <pthread.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "record/RecordLimits.h"
#include "record/SaveFile.h"
#include "record/SaveFileError.h"
#include "record/SaveFileWriter.h"
#include "record/SaveWriter.h"
#include "record/UserLocalData.h"

namespace {
std::function<void(const std::string&)> g_notice;
int g_written = 0;
int g_failed = 0;

// The save file left in place at start-up because it could not be opened; empty when none.
std::string g_leftAlone;

// One writer for the whole game, made at the first save; destroyed at exit, it waits for what
// it was given. A forked child (the tests' kill points) has none of the parent's threads, so
// it drops the parent's writer unused and makes its own.
std::unique_ptr<SaveWriter> g_writer;

SaveWriter& writer() {
  static const bool forkAware = [] {
    ::pthread_atfork(nullptr, nullptr, [] { (void)g_writer.release(); });
    return true;
  }();
  (void)forkAware;
  if (!g_writer) g_writer = std::make_unique<SaveWriter>();
  return *g_writer;
}

void tellFailure(const std::string& reason) {
  ++g_failed;
  const std::string notice = "Progress cannot be saved: " + reason;
  Log::write(notice);
  if (g_notice) g_notice(notice);
}

// A save that could not be opened at start-up is not replaced: the player may still recover it.
void refuseLeftAlone(const std::string& path) {
  if (path == g_leftAlone) {
    throw SaveFileError("save file \"" + path +
                        "\" could not be opened when the game started; it is not replaced");
  }
}

// The first of path.unreadable, path.unreadable.1, ... that does not exist yet.
std::string setAsideName(const std::string& path) {
  std::string name = path + ".unreadable";
  std::error_code ec;
  for (int n = 1;
       std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found;
       ++n) {
    name = path + ".unreadable." + std::to_string(n);
  }
  return name;
}

RecordStore::LoadOutcome setAside(const std::string& path, const SaveFileError& e) {
  using Kind = RecordStore::LoadOutcome::Kind;
  const std::string kept = setAsideName(path);
  std::error_code ec;
  std::filesystem::rename(path, kept, ec);
  if (ec) {
    g_leftAlone = path;
    return {Kind::LeftAlone, path + " cannot be read (" + e.what() + ") nor set aside as " + kept +
                                 " (" + ec.message() + "); it is left as it is"};
  }
  return {Kind::SetAside, std::string("Your saved game could not be read (") + e.what() +
                              "); it was kept as " + kept + " and a new game started"};
}

}  // namespace

std::string RecordStore::savePath() {
  try {
    return DataFolder::path() + "/savedGames.gd";
  } catch (const std::runtime_error& e) {
    // Callers of save and load handle one kind of error.
    throw SaveFileError(e.what());
  }
}

void RecordStore::save() {
  const std::string path = savePath();
  refuseLeftAlone(path);
  flushSaves();  // an older write still queued must not land over this one
  SaveFile::save(path, UserLocalData::getInstance());
  DataFolder::persist();
}

std::vector<std::string> RecordStore::load() {
  const std::string path = savePath();
  Log::info("persistent data folder: {}", DataFolder::path());
  SaveFile::removeLeftovers(path);
  auto record = SaveFile::load(path);
  if (!record) return {};
  std::vector<std::string> corrected;
  for (RecordLimits::Notice& n : RecordLimits::shipped().hold(*record)) {
    Log::info("Saved game: {}", n.text);
    corrected.push_back(std::move(n.text));
  }
  UserLocalData::setInstance(std::move(*record));
  return corrected;
}

RecordStore::LoadOutcome RecordStore::loadOrSetAside() {
  const std::string path = savePath();
  g_leftAlone.clear();
  std::vector<std::string> corrected;
  try {
    corrected = load();
  } catch (const SaveFileError& e) {
    if (e.damaged()) return setAside(path, e);
    g_leftAlone = path;
    return {LoadOutcome::Kind::LeftAlone,
            path + " cannot be opened (" + e.what() +
                "); it is left as it is and this session's progress is not saved over it"};
  }
  if (!std::filesystem::exists(path)) return {LoadOutcome::Kind::NoFile, {}};
  if (corrected.empty()) return {LoadOutcome::Kind::Loaded, {}};
  return {LoadOutcome::Kind::Loaded,
          fmt::format("Your saved game held values the game cannot use; they were corrected: {}",
                      fmt::join(corrected, "; "))};
}

void RecordStore::saveOrLog() {
  try {
    const std::string path = savePath();
    refuseLeftAlone(path);
    writer().write(path, SaveFileWriter::write(UserLocalData::getInstance()));
  } catch (const std::exception& e) {
    tellFailure(e.what());
  }
  reportFinishedSaves();
}

void RecordStore::reportFinishedSaves() {
  if (!g_writer) return;  // nothing was ever handed over, and no thread is started for that
  bool landed = false;
  for (const SaveWriter::Result& result : g_writer->takeResults()) {
    if (result.error.empty()) {
      ++g_written;
      landed = true;
    } else {
      tellFailure(result.error);
    }
  }
  if (landed) DataFolder::persist();
}

void RecordStore::flushSaves() {
  if (!g_writer) return;
  g_writer->flush();
  reportFinishedSaves();
}

void RecordStore::setNotice(std::function<void(const std::string&)> notice) {
  g_notice = std::move(notice);
}

int RecordStore::savesWritten() {
  return g_written;
}

int RecordStore::savesFailed() {
  return g_failed;
}
