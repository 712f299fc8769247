#pragma once
#include <string>

// The shared player record (UserLocalData::getInstance()) and its save file in the
// persistent data folder. Main thread only.
class RecordStore {
 public:
  // The persistent data folder followed by "/savedGames.gd". Throws SaveFileError when the
  // folder cannot be created.
  [[nodiscard]] static std::string savePath();
  // Writes the shared record to the save file. Throws SaveFileError when the file cannot be
  // written; the old file and the record in memory stay as they were.
  static void save();
  // Replaces the shared record with the one in the save file; without a file it does nothing.
  // Throws SaveFileError when the file is unreadable or not a player record, leaving the
  // shared record as it was.
  static void load();
  // save() for the moments play must go on whatever happens (a full disk, a read-only
  // folder): a failure is logged and the record stays in memory for the next save.
  static void saveOrLog();
};
