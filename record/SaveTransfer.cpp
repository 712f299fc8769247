/*
 * Carries the shared UserLocalData out as save-file bytes and swaps another one in. Both
 * directions call RecordStore::save, which takes no argument and works on the shared record, so an
 * import has to install the new record before saving and put the old one back if that fails.
 */
#include "record/SaveTransfer.h"

#include <exception>
#include <optional>
#include <utility>

#include "record/AmountText.h"
#include "record/RecordStore.h"
#include "record/SaveFileError.h"
#include "record/SaveFileReader.h"
#include "record/SaveFileWriter.h"
#include "record/UserLocalData.h"

namespace {
// The reader's own words name the byte and what was wrong there.
std::optional<UserLocalData> readOrExplain(std::span<const uint8_t> bytes, std::string& why) {
  if (bytes.empty()) {
    why = "the file is empty";
    return std::nullopt;
  }
  try {
    return SaveFileReader::read(bytes);
  } catch (const SaveFileError& e) {
    why = std::string("not a save this game can read (") + e.what() + ")";
    return std::nullopt;
  }
}

std::string describe(const UserLocalData& record) {
  // Levels count from 0 in the record and from 1 in the text. Widening first keeps the + 1 from
  // overflowing at the largest int32_t.
  return "level " + std::to_string(static_cast<int64_t>(record.currentLevel) + 1) + ", " +
         AmountText::of(record.gold) + " gold";
}
}  // namespace

SaveTransfer::Export SaveTransfer::exportRecord() {
  Export out;
  try {
    RecordStore::save();
  } catch (const std::exception& e) {
    out.saveError = e.what();
  }
  out.bytes = SaveFileWriter::write(UserLocalData::getInstance());
  return out;
}

SaveTransfer::Import SaveTransfer::importRecord(std::span<const uint8_t> bytes) {
  std::string why;
  std::optional<UserLocalData> record = readOrExplain(bytes, why);
  if (!record) return {false, "Import refused, nothing changed: " + why};
  // The text is built before the record is moved into the shared instance, after which its
  // contents can no longer be relied on.
  const std::string imported = describe(*record);
  // A copy, so the catch below has something to restore.
  UserLocalData previous = UserLocalData::getInstance();
  UserLocalData::setInstance(std::move(*record));
  try {
    RecordStore::save();
  } catch (const std::exception& e) {
    UserLocalData::setInstance(std::move(previous));
    return {false, std::string("Import failed, nothing changed: the save cannot be written (") +
                       e.what() + ")"};
  }
  return {true, "Imported " + imported + "."};
}
