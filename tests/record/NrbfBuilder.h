/*
 * Each method appends one record or field to the public byte vector and returns the builder, so a
 * stream is written as a chain in file order. Larger records are put together from u8, the
 * fixed-width writers over le, and str. Ids, member counts and nesting are taken as given: the
 * caller follows a class record with its values in declared order and closes the stream with
 * end(), or leaves it damaged on purpose.
 */
#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Builds binary serialization streams byte by byte for the save file tests, independently of
// the game's writer: each call appends exactly what its name says, little-endian.
class NrbfBuilder {
 public:
  // The tag that opens each record. The numbers go into the stream as they stand, so none may be
  // renumbered.
  enum Record : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kPrimitiveTyped = 8,
    kReference = 9,
    kNull = 10,
    kEnd = 11,
    kLibrary = 12,
    kNullMultiple256 = 13,
    kNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
  };
  enum Binary : uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7
  };
  enum Primitive : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSingle = 11,
    kDateTime = 13
  };

  // One member's name and declared type; className and library for class types only.
  struct Member {
    std::string name;
    Binary binary = kPrimitive;
    // Written only for kPrimitive and kPrimitiveArray; for the other kinds it is a filler that
    // never reaches the stream.
    Primitive primitive = kInt32;
    std::string className;
    int32_t library = 0;
  };
  static Member prim(std::string name, Primitive p) {
    return {std::move(name), kPrimitive, p, {}, 0};
  }
  // Fits the kinds that need no further type data, such as kString or kObject. kPrimitiveArray
  // through here declares Int32 elements.
  static Member of(std::string name, Binary b) { return {std::move(name), b, kInt32, {}, 0}; }
  static Member systemClass(std::string name, std::string cls) {
    return {std::move(name), kSystemClass, kInt32, std::move(cls), 0};
  }
  static Member cls(std::string name, std::string cls, int32_t library) {
    return {std::move(name), kClass, kInt32, std::move(cls), library};
  }

  NrbfBuilder& u8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // The cast makes the shifts in le work on an unsigned value: -1 becomes ff ff ff ff.
  NrbfBuilder& i32(int32_t v) { return le(static_cast<uint32_t>(v), 4); }
  NrbfBuilder& i64(int64_t v) { return le(static_cast<uint64_t>(v), 8); }
  NrbfBuilder& f32(float v) { return le(std::bit_cast<uint32_t>(v), 4); }
  NrbfBuilder& f64(double v) { return le(std::bit_cast<uint64_t>(v), 8); }
  NrbfBuilder& boolean(bool v) { return u8(v ? 1 : 0); }
  NrbfBuilder& str(std::string_view s) {
    // The length goes out seven bits at a time, lowest first, with the top bit set while more
    // follow. 300 gives 0xac, then 0x02; an empty string still gives one zero byte.
    for (uint32_t n = static_cast<uint32_t>(s.size());; n >>= 7) {
      u8(static_cast<uint8_t>((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
      if (n <= 0x7f) break;
    }
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }

  NrbfBuilder& header(int32_t rootId) { return u8(kHeader).i32(rootId).i32(-1).i32(1).i32(0); }
  NrbfBuilder& library(int32_t id, std::string_view name) { return u8(kLibrary).i32(id).str(name); }
  NrbfBuilder& reference(int32_t id) { return u8(kReference).i32(id); }
  NrbfBuilder& null() { return u8(kNull); }
  NrbfBuilder& end() { return u8(kEnd); }
  // Takes its member list from the earlier class record with id metadataId, so the values follow
  // at once.
  NrbfBuilder& classWithId(int32_t id, int32_t metadataId) {
    return u8(kClassWithId).i32(id).i32(metadataId);
  }
  NrbfBuilder& string(int32_t id, std::string_view text) {
    return u8(kObjectString).i32(id).str(text);
  }
  // Writes only the tag and the type; the caller appends the value.
  NrbfBuilder& typedPrimitive(Primitive p) { return u8(kPrimitiveTyped).u8(p); }

  // ClassWithMembersAndTypes (library >= 0) or SystemClassWithMembersAndTypes (library < 0).
  NrbfBuilder& classWithTypes(int32_t id, std::string_view name, const std::vector<Member>& members,
                              int32_t library) {
    u8(library >= 0 ? kClassWithMembersAndTypes : kSystemClassWithMembersAndTypes);
    names(id, name, members);
    // Two passes, because the format puts the kinds of all members before the first type detail.
    // An Int32 and a class member give 0, 4, then 8, class name, library id.
    for (const Member& m : members) u8(m.binary);
    for (const Member& m : members) typeInfo(m);
    return library >= 0 ? i32(library) : *this;
  }
  // ClassWithMembers (library >= 0) or SystemClassWithMembers (library < 0): no types.
  NrbfBuilder& classWithoutTypes(int32_t id, std::string_view name,
                                 const std::vector<std::string>& memberNames, int32_t library) {
    u8(library >= 0 ? kClassWithMembers : kSystemClassWithMembers).i32(id).str(name);
    i32(static_cast<int32_t>(memberNames.size()));
    for (const std::string& n : memberNames) str(n);
    // The library id comes after the names, and a system class has none.
    return library >= 0 ? i32(library) : *this;
  }
  // BinaryArray, single kind, rank 1, elements of a class.
  NrbfBuilder& classArray(int32_t id, int32_t length, std::string_view cls, int32_t library) {
    return u8(kBinaryArray).i32(id).u8(0).i32(1).i32(length).u8(kClass).str(cls).i32(library);
  }

  size_t size() const { return bytes.size(); }

  std::vector<uint8_t> bytes;

 private:
  NrbfBuilder& le(uint64_t v, int n) {
    // The cast keeps the low byte of each shift. n must not exceed 8, since shifting a 64-bit
    // value by 64 is undefined.
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  void names(int32_t id, std::string_view name, const std::vector<Member>& members) {
    i32(id).str(name).i32(static_cast<int32_t>(members.size()));
    for (const Member& m : members) str(m.name);
  }
  void typeInfo(const Member& m) {
    // Kinds matched by none of these tests add no bytes.
    if (m.binary == kPrimitive || m.binary == kPrimitiveArray) u8(m.primitive);
    if (m.binary == kSystemClass) str(m.className);
    if (m.binary == kClass) str(m.className).i32(m.library);
  }
};
