#pragma once
#include <cstdint>
#include <span>

class UserLocalData;

// Reads a UserLocalData from one binary serialization stream (MS-NRBF), however its objects
// are numbered and ordered. Members are matched by name: unknown ones are read and dropped,
// missing ones stay zero, false or empty (the record's constructor is not run). A skill list
// uses the first _size slots of its backing array. Throws SaveFileError, naming the byte,
// when the stream is damaged, truncated, its root is not a "UserLocalData" or a member holds
// the wrong kind of value. Allocates in proportion to the bytes given. Stateless.
class SaveFileReader {
 public:
  [[nodiscard]] static UserLocalData read(std::span<const uint8_t> bytes);
};
