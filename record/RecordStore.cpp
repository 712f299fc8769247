#include "record/RecordStore.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "record/SaveFile.h"
#include "record/SaveFileError.h"
#include "record/UserLocalData.h"

namespace {
std::function<void(const std::string&)> g_notice;
int g_written = 0;
int g_failed = 0;

// The save file left in place at start-up because it could not be opened; empty when none.
std::string g_leftAlone;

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
  if (path == g_leftAlone) {
    throw SaveFileError("save file \"" + path +
                        "\" could not be opened when the game started; it is not replaced");
  }
  SaveFile::save(path, UserLocalData::getInstance());
}

void RecordStore::load() {
  const std::string path = savePath();
  Log::info("persistent data folder: {}", DataFolder::path());
  SaveFile::removeLeftovers(path);
  if (auto record = SaveFile::load(path)) UserLocalData::setInstance(std::move(*record));
}

RecordStore::LoadOutcome RecordStore::loadOrSetAside() {
  const std::string path = savePath();
  g_leftAlone.clear();
  try {
    load();
  } catch (const SaveFileError& e) {
    if (e.damaged()) return setAside(path, e);
    g_leftAlone = path;
    return {LoadOutcome::Kind::LeftAlone,
            path + " cannot be opened (" + e.what() +
                "); it is left as it is and this session's progress is not saved over it"};
  }
  return {std::filesystem::exists(path) ? LoadOutcome::Kind::Loaded : LoadOutcome::Kind::NoFile,
          {}};
}

void RecordStore::saveOrLog() {
  try {
    save();
    ++g_written;
  } catch (const std::exception& e) {
    ++g_failed;
    const std::string notice = std::string("Progress cannot be saved: ") + e.what();
    Log::write(notice);
    if (g_notice) g_notice(notice);
  }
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
