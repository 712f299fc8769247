#pragma once
#include <cstdint>
#include <vector>

class UserLocalData;

// Writes a UserLocalData as the one binary serialization stream (MS-NRBF) of the save file,
// little-endian, object ids handed out in the order the writer meets the objects: root 1,
// library 2, the lists, their backing arrays, the skill entries, then each nested skill type
// as it is written. A list's backing array is as long as its capacity would be after
// appending the entries one by one (4 slots, doubling). Stateless.
class SaveFileWriter {
 public:
  [[nodiscard]] static std::vector<uint8_t> write(const UserLocalData& record);
  // The same into out, replacing its contents (lets a caller reuse one buffer).
  static void write(const UserLocalData& record, std::vector<uint8_t>& out);
};
