#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Progress moved between devices as the save file's own bytes: the shared record out, another
// device's record in. Main thread only.
class SaveTransfer {
 public:
  // The name a moved save goes by: the save file's own.
  static constexpr const char* kFileName = "savedGames.gd";

  struct Export {
    std::vector<uint8_t> bytes;  // the shared record as the save file holds it
    std::string saveError;       // empty when it was saved first; else why it could not be
  };
  // Saves the shared record (RecordStore::save) and returns its bytes. A failed save still
  // gives them: taking the progress elsewhere is a way out of a disk that refuses it.
  [[nodiscard]] static Export exportRecord();

  struct Import {
    bool ok = false;
    std::string message;  // for the player: what came in, or what was wrong
  };
  // Reads bytes with the save file's reader. A good record replaces the shared one and is
  // saved at once (RecordStore::save). A file refused, or a record that cannot be saved, leaves
  // the shared record and the save file as they were.
  [[nodiscard]] static Import importRecord(std::span<const uint8_t> bytes);
};
