#include "record/RecordStore.h"

#include <stdexcept>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "record/SaveFile.h"
#include "record/SaveFileError.h"
#include "record/UserLocalData.h"

std::string RecordStore::savePath() {
  try {
    return DataFolder::path() + "/savedGames.gd";
  } catch (const std::runtime_error& e) {
    // Callers of save and load handle one kind of error.
    throw SaveFileError(e.what());
  }
}

void RecordStore::save() {
  SaveFile::save(savePath(), UserLocalData::getInstance());
}

void RecordStore::load() {
  const std::string path = savePath();
  Log::info("persistent data folder: {}", DataFolder::path());
  if (auto record = SaveFile::load(path)) UserLocalData::setInstance(std::move(*record));
}

void RecordStore::saveOrLog() {
  try {
    save();
  } catch (const std::exception& e) {
    Log::info("the player record could not be saved: {}", e.what());
  }
}
