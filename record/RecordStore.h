#pragma once
#include <functional>
#include <string>
#include <vector>

// The shared player record (UserLocalData::getInstance()) and its save file in the
// persistent data folder. Main thread only.
class RecordStore {
 public:
  // What loadOrSetAside found, and the line that tells the player about anything but a load.
  struct LoadOutcome {
    enum class Kind {
      NoFile,     // no save yet: the record stays as it was
      Loaded,     // the shared record is the saved one
      SetAside,   // the file was read and found bad; it is kept under another name
      LeftAlone,  // the file could not be opened or read; it stays where it is, unsaved over
    };
    Kind kind = Kind::NoFile;
    // Empty for NoFile, and for Loaded when no value needed correcting; else the line.
    std::string message;
  };

  // The persistent data folder followed by "/savedGames.gd". Throws SaveFileError when the
  // folder cannot be created.
  [[nodiscard]] static std::string savePath();
  // Writes the shared record to the save file, after any background writes. Throws SaveFileError
  // when the file cannot be written, or when it is a save that could not be opened at start-up
  // (saving would replace what the player may still recover); the old file and the record in memory
  // stay as they were.
  static void save();
  // Replaces the shared record with the one in the save file, held to the shipped content's
  // ranges (RecordLimits::hold); without a file it does nothing. Returns a line per value
  // corrected (also logged). Leftover temporary files of killed saves are removed first.
  // Throws SaveFileError when the file is unreadable or not a player record, leaving the
  // shared record as it was.
  static std::vector<std::string> load();
  // load() for start-up: a file found bad is renamed to savedGames.gd.unreadable (or
  // .unreadable.1, .unreadable.2, ... so an earlier one is never replaced) and play goes on
  // with the record as it was; a file that cannot be opened is left in place and save()
  // refuses to replace it. Throws SaveFileError only when the data folder cannot be made.
  static LoadOutcome loadOrSetAside();
  // save() for the moments play must go on whatever happens (a full disk, a read-only
  // folder), without waiting for the disk: the record is serialized here and written by the
  // background writer, in order. A failure is logged, told to the notice as "Progress cannot
  // be saved: <reason>" (at once when the folder cannot be made, else once the write has
  // failed, at the next reportFinishedSaves), and the record stays in memory for the next save.
  static void saveOrLog();
  // Tells the outcome of the background writes finished since the last call; main thread,
  // once a frame.
  static void reportFinishedSaves();
  // Waits for the background writes (at quitting, or before reading the file back), then
  // reports them.
  static void flushSaves();
  // Where saveOrLog tells the player of a failed save (the game scene shows it); none when
  // empty. The holder clears it before it goes.
  static void setNotice(std::function<void(const std::string&)> notice);
  // Saves through saveOrLog since start-up that were written, and that failed, as far as
  // they have been reported.
  [[nodiscard]] static int savesWritten();
  [[nodiscard]] static int savesFailed();
};
