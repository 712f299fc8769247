/*
 * Joins the file layer to the record's serialization and turns file errors into SaveFileError.
 * load is readBytes followed by SaveFileReader; save is SaveFileWriter followed by writeBytes, so
 * the new bytes are complete before the old file is touched.
 */
#include "record/SaveFile.h"

#include "platform/core/SafeFileReader.h"
#include "platform/core/SafeFileWriter.h"
#include "record/SaveFileError.h"
#include "record/SaveFileReader.h"
#include "record/SaveFileWriter.h"
#include "record/UserLocalData.h"

std::optional<std::vector<uint8_t>> SaveFile::readBytes(const std::string& path) {
  try {
    return SafeFileReader::readBytes(path, kMaxBytes);
  } catch (const SafeFileReader::Error& e) {
    const std::string message = "save file \"" + path + "\" " + e.reasonText();
    // Too large is a file read and found bad; the rest could not be had at all.
    if (e.reason() == SafeFileReader::Reason::TooLarge) throw SaveFileError::damagedFile(message);
    throw SaveFileError(message);
  }
}

void SaveFile::writeBytes(const std::string& path, std::span<const uint8_t> bytes) {
  try {
    SafeFileWriter::replace(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  } catch (const SafeFileWriter::Error& e) {
    throw SaveFileError("save file \"" + path + "\": " + e.what());
  }
}

size_t SaveFile::removeLeftovers(const std::string& path) {
  return SafeFileWriter::removeLeftovers(path);
}

std::optional<UserLocalData> SaveFile::load(const std::string& path) {
  // Kept outside the try because readBytes already puts the path in its errors; inside, the
  // message would carry it twice.
  const auto bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  try {
    return SaveFileReader::read(*bytes);
  } catch (const SaveFileError& e) {
    // This constructor keeps the reader's byte offset and damaged flag, which an error built from
    // the message alone would lose.
    throw SaveFileError("save file \"" + path + "\"", e);
  }
}

void SaveFile::save(const std::string& path, const UserLocalData& record) {
  writeBytes(path, SaveFileWriter::write(record));
}
