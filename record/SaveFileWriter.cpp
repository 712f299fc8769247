/*
 * Serializes one record into the bytes of a save stream in a single forward pass. The public
 * write() drives the helpers in a fixed order: header, library, root object, list objects, backing
 * arrays, skill entries. Objects refer to each other by number, and a reference may come before
 * its object, so nothing is patched afterwards. The Ids struct carries those numbers from the step
 * that hands them out to the step that writes the object, which is why the calls cannot be
 * reordered. Out collects the bytes and has to be finished at the end.
 */
#include "record/SaveFileWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "record/SaveFileFormat.h"
#include "record/SaveFileLayout.h"
#include "record/UserLocalData.h"

using namespace SaveFileFormat;

namespace {

// These two ids are fixed and Ids::next starts just above them, so a number handed out later
// cannot collide with them.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// Merges several lambdas into one callable, so that std::visit picks the lambda matching the type
// held. A field type without a matching lambda fails to compile instead of being skipped.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Appends to a buffer sized ahead, so that each value is a few stores rather than a
// push_back per byte; finish() trims it to what was written.
class Out {
 public:
  // Sets the size, not just the capacity, because room() hands out pointers into existing
  // elements. Writing starts at offset 0, so old contents of a reused buffer are overwritten.
  explicit Out(std::vector<uint8_t>& bytes) : m_bytes(bytes) { m_bytes.resize(2048); }

  void u8(uint8_t v) { *room(1) = v; }
  void record(RecordType t) { u8(static_cast<uint8_t>(t)); }
  void binaryType(BinaryType t) { u8(static_cast<uint8_t>(t)); }
  void primitiveType(PrimitiveType t) { u8(static_cast<uint8_t>(t)); }
  // The cast to unsigned keeps the bit pattern, so -1 becomes four 0xFF bytes.
  void i32(int32_t v) { littleEndian(static_cast<uint32_t>(v), 4); }
  void i64(int64_t v) { littleEndian(static_cast<uint64_t>(v), 8); }
  void f32(float v) { littleEndian(std::bit_cast<uint32_t>(v), 4); }
  void f64(double v) { littleEndian(std::bit_cast<uint64_t>(v), 8); }
  void boolean(bool v) { u8(v ? 1 : 0); }
  void reference(int32_t id) {
    record(RecordType::MemberReference);
    i32(id);
  }
  // Length as a 7-bit variable-length integer, then the UTF-8 bytes.
  void string(std::string_view s) {
    // Low seven bits go first, and the high bit marks that more follow. A length of 300 gives 0xAC
    // (44 plus 0x80), then 0x02; a length of 0 still writes one zero byte.
    for (uint32_t n = static_cast<uint32_t>(s.size());; n >>= 7) {
      u8(static_cast<uint8_t>((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
      if (n <= 0x7f) break;
    }
    std::memcpy(room(s.size()), s.data(), s.size());
  }
  void names(std::initializer_list<std::string_view> list) {
    i32(static_cast<int32_t>(list.size()));
    for (std::string_view name : list) string(name);
  }
  // Picks the shortest record for a run of nulls: one or two single bytes, two bytes up to 255,
  // five bytes beyond that. A count of zero writes nothing.
  void nullRun(int32_t count) {
    if (count <= 0) return;
    if (count <= 2) {
      for (int32_t i = 0; i < count; ++i) record(RecordType::ObjectNull);
    } else if (count <= 255) {
      record(RecordType::ObjectNullMultiple256);
      u8(static_cast<uint8_t>(count));
    } else {
      record(RecordType::ObjectNullMultiple);
      i32(count);
    }
  }
  // Until this runs, the vector is longer than the stream and ends in filler.
  void finish() { m_bytes.resize(m_size); }

 private:
  // Reserves n bytes and returns where they start. The pointer holds only until the next call,
  // since growing may move the buffer. The max covers a request larger than doubling would
  // satisfy, such as a very long string.
  uint8_t* room(size_t n) {
    if (m_size + n > m_bytes.size()) m_bytes.resize(std::max(m_bytes.size() * 2, m_size + n));
    uint8_t* at = m_bytes.data() + m_size;
    m_size += n;
    return at;
  }
  // Shifting instead of copying memory makes the byte order independent of the host.
  void littleEndian(uint64_t v, int bytes) {
    uint8_t* at = room(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
  }

  std::vector<uint8_t>& m_bytes;
  size_t m_size = 0;
};

// The backing array's length after appending count entries to an empty list.
int32_t listCapacity(size_t count) {
  if (count == 0) return 0;
  // Past 2^30 entries doubling would overflow the int32 length; the list is then full.
  if (count > (size_t{1} << 30)) return static_cast<int32_t>(count);
  // Rounds up to a power of two with a floor of 4: 3 entries give 4, 5 give 8, 8 stay 8.
  return static_cast<int32_t>(std::bit_ceil(count < 4 ? size_t{4} : count));
}

// Zero means not handed out yet; boolList and boolArray stay zero when the record has no unlocked
// list. With both lists present they take 3 and 4, their arrays 5 and 6, and the skill entries
// start at 7.
struct Ids {
  int32_t next = kLibraryId + 1;
  int32_t skillList = 0;
  int32_t boolList = 0;
  int32_t skillArray = 0;
  int32_t boolArray = 0;
  int32_t firstEntry = 0;
};

// The format wants the type tags of all members first and only then their details, hence two loops
// over the same table. A primitive's detail is its type code, a list's is its class name.
void writeRootTypes(Out& out) {
  for (const SaveFileLayout::Member& m : SaveFileLayout::kMembers) {
    out.binaryType(SaveFileLayout::primitiveType(m.field) ? BinaryType::Primitive
                                                          : BinaryType::SystemClass);
  }
  for (const SaveFileLayout::Member& m : SaveFileLayout::kMembers) {
    if (const auto primitive = SaveFileLayout::primitiveType(m.field)) {
      out.primitiveType(*primitive);
    } else {
      out.string(std::holds_alternative<std::vector<SkillLevelData> UserLocalData::*>(m.field)
                     ? kSkillListClass
                     : kBoolListClass);
    }
  }
}

// Values carry no names or tags of their own, so they must follow the table order used for the
// names and types. Lists are written as references here, and their ids are kept for writeLists().
void writeRootValues(Out& out, const UserLocalData& record, Ids& ids) {
  for (const SaveFileLayout::Member& m : SaveFileLayout::kMembers) {
    std::visit(Overloaded{[&](int32_t UserLocalData::*f) { out.i32(record.*f); },
                          [&](int64_t UserLocalData::*f) { out.i64(record.*f); },
                          [&](bool UserLocalData::*f) { out.boolean(record.*f); },
                          [&](float UserLocalData::*f) { out.f32(record.*f); },
                          [&](double UserLocalData::*f) { out.f64(record.*f); },
                          [&](std::vector<SkillLevelData> UserLocalData::*) {
                            ids.skillList = ids.next++;
                            out.reference(ids.skillList);
                          },
                          [&](std::optional<std::vector<bool>> UserLocalData::*f) {
                            // An absent list is a null and uses up no id; writeLists() tests the
                            // same optional, so no reference is left without its object.
                            if (!(record.*f)) return out.record(RecordType::ObjectNull);
                            ids.boolList = ids.next++;
                            out.reference(ids.boolList);
                          }},
               m.field);
  }
}

void writeRoot(Out& out, const UserLocalData& record, Ids& ids) {
  out.record(RecordType::ClassWithMembersAndTypes);
  out.i32(kRootId);
  out.string(kRecordClass);
  out.i32(static_cast<int32_t>(SaveFileLayout::kMembers.size()));
  for (const SaveFileLayout::Member& m : SaveFileLayout::kMembers) out.string(m.name);
  writeRootTypes(out);
  out.i32(kLibraryId);
  writeRootValues(out, record, ids);
}

// A List<T>: its backing array by reference, the entry count and the change counter.
void writeListHead(Out& out, int32_t id, std::string_view className) {
  out.record(RecordType::SystemClassWithMembersAndTypes);
  out.i32(id);
  out.string(className);
  out.names({kListItems, kListSize, kListVersion});
  out.binaryType(className == kSkillListClass ? BinaryType::Class : BinaryType::PrimitiveArray);
  out.binaryType(BinaryType::Primitive);
  out.binaryType(BinaryType::Primitive);
  if (className == kSkillListClass) {
    out.string(kSkillArrayClass);
    out.i32(kLibraryId);
  } else {
    out.primitiveType(PrimitiveType::Boolean);
  }
  out.primitiveType(PrimitiveType::Int32);
  out.primitiveType(PrimitiveType::Int32);
}

// Needs the list ids set by writeRootValues(), and hands out the array ids that the two array
// writers use next.
void writeLists(Out& out, const UserLocalData& record, Ids& ids) {
  writeListHead(out, ids.skillList, kSkillListClass);
  ids.skillArray = ids.next++;
  out.reference(ids.skillArray);
  out.i32(static_cast<int32_t>(record.listSkillData.size()));
  out.i32(record.listSkillDataVersion);
  if (!record.listSkillUnlocked) return;
  writeListHead(out, ids.boolList, kBoolListClass);
  ids.boolArray = ids.next++;
  out.reference(ids.boolArray);
  out.i32(static_cast<int32_t>(record.listSkillUnlocked->size()));
  out.i32(record.listSkillUnlockedVersion);
}

// Reserves one consecutive block of ids for the entries, which writeSkillEntries() later
// recomputes from firstEntry. The array's length is the capacity, while the real count stands in
// the list object. Five entries give length 8: five references, then a run of three nulls.
void writeSkillArray(Out& out, const std::vector<SkillLevelData>& entries, Ids& ids) {
  const int32_t capacity = listCapacity(entries.size());
  out.record(RecordType::BinaryArray);
  out.i32(ids.skillArray);
  out.u8(static_cast<uint8_t>(BinaryArrayType::Single));
  out.i32(1);
  out.i32(capacity);
  out.binaryType(BinaryType::Class);
  out.string(kSkillClass);
  out.i32(kLibraryId);
  ids.firstEntry = ids.next;
  for (size_t i = 0; i < entries.size(); ++i) out.reference(ids.next++);
  out.nullRun(capacity - static_cast<int32_t>(entries.size()));
}

// Primitive elements cannot be null, so the slots past the last value are written as false.
void writeBoolArray(Out& out, const std::vector<bool>& values, int32_t id) {
  const int32_t capacity = listCapacity(values.size());
  out.record(RecordType::ArraySinglePrimitive);
  out.i32(id);
  out.i32(capacity);
  out.primitiveType(PrimitiveType::Boolean);
  for (int32_t i = 0; i < capacity; ++i)
    out.boolean(i < static_cast<int32_t>(values.size()) && values[static_cast<size_t>(i)]);
}

// An enum value is stored as an object with a single Int32 member; the caller writes that number
// right after.
void writeSkillTypeClass(Out& out, int32_t id) {
  out.record(RecordType::ClassWithMembersAndTypes);
  out.i32(id);
  out.string(kSkillTypeClass);
  out.names({kEnumValueMember});
  out.binaryType(BinaryType::Primitive);
  out.primitiveType(PrimitiveType::Int32);
  out.i32(kLibraryId);
}

// The type details follow the member order: class name and library for the skill type, then the
// two primitive codes. The last library id belongs to the entry class itself.
void writeSkillClass(Out& out, int32_t id) {
  out.record(RecordType::ClassWithMembersAndTypes);
  out.i32(id);
  out.string(kSkillClass);
  out.names({"skillType", "skillLevel", "isUnlocked"});
  out.binaryType(BinaryType::Class);
  out.binaryType(BinaryType::Primitive);
  out.binaryType(BinaryType::Primitive);
  out.string(kSkillTypeClass);
  out.i32(kLibraryId);
  out.primitiveType(PrimitiveType::Int32);
  out.primitiveType(PrimitiveType::Boolean);
  out.i32(kLibraryId);
}

// Reuses the layout of an object already written, so metadataId must name an earlier record of the
// same class.
void writeClassWithId(Out& out, int32_t id, int32_t metadataId) {
  out.record(RecordType::ClassWithId);
  out.i32(id);
  out.i32(metadataId);
}

// The first entry and the first skill type carry the class layout; the others point at it.
void writeSkillEntries(Out& out, const std::vector<SkillLevelData>& entries, Ids& ids) {
  int32_t firstSkillType = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entry ids come from the reserved block, while nested skill types take fresh ones. Two
    // entries starting at 7 get 7 and 8, and their skill types 9 and 10.
    const int32_t id = ids.firstEntry + static_cast<int32_t>(i);
    if (i == 0) {
      writeSkillClass(out, id);
      firstSkillType = ids.next++;
      writeSkillTypeClass(out, firstSkillType);
    } else {
      writeClassWithId(out, id, ids.firstEntry);
      writeClassWithId(out, ids.next++, firstSkillType);
    }
    // This number completes the nested skill type; the level and flag after it belong to the entry
    // again.
    out.i32(static_cast<int32_t>(entries[i].skillType));
    out.i32(entries[i].skillLevel);
    out.boolean(entries[i].isUnlocked);
  }
}

}  // namespace

std::vector<uint8_t> SaveFileWriter::write(const UserLocalData& record) {
  std::vector<uint8_t> bytes;
  write(record, bytes);
  return bytes;
}

void SaveFileWriter::write(const UserLocalData& record, std::vector<uint8_t>& bytes) {
  Out out(bytes);
  // The header names the root object's id, a header id of -1 and format version 1.0.
  out.record(RecordType::SerializedStreamHeader);
  out.i32(kRootId);
  out.i32(-1);
  out.i32(1);
  out.i32(0);
  // The library is declared before the first class that refers to its id.
  out.record(RecordType::BinaryLibrary);
  out.i32(kLibraryId);
  out.string(kLibraryName);
  Ids ids;
  writeRoot(out, record, ids);
  writeLists(out, record, ids);
  writeSkillArray(out, record.listSkillData, ids);
  if (record.listSkillUnlocked) writeBoolArray(out, *record.listSkillUnlocked, ids.boolArray);
  writeSkillEntries(out, record.listSkillData, ids);
  out.record(RecordType::MessageEnd);
  out.finish();
}
