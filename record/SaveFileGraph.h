#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "record/SaveFileFormat.h"

// The objects of one binary serialization stream (MS-NRBF), as read and before they mean
// anything to the game: classes with their member names and values, strings and arrays, each
// under its object id. Every reference in the graph names an object it holds. Names, strings
// and primitive array contents point into the parsed bytes, which must outlive the graph.
class SaveFileGraph {
 public:
  enum class ValueKind : uint8_t { Null, Primitive, Reference };
  struct Value {
    ValueKind kind = ValueKind::Null;
    SaveFileFormat::PrimitiveType type{};  // Primitive only
    uint32_t offset = 0;                   // where the value stands in the stream
    uint64_t bits = 0;  // a primitive's little-endian bytes (zero-extended), or the id referred to
  };
  enum class ObjectKind : uint8_t { Class, String, Array };
  struct Object {
    ObjectKind kind = ObjectKind::Class;
    int32_t id = 0;
    uint32_t offset = 0;
    std::string_view name;  // the class name, or the string's text
    // Class: member names and values; Array of records: the filled slots.
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t namesFirst = 0;
    // Array only.
    SaveFileFormat::BinaryArrayType arrayType = SaveFileFormat::BinaryArrayType::Single;
    int32_t rank = 1;
    int64_t length = 0;
    bool primitiveElements = false;
    SaveFileFormat::PrimitiveType elementType{};
    std::string_view raw;  // primitive elements, as stored
  };
  // A filled array slot; slots not listed are null. Ascending by index.
  struct Slot {
    int64_t index = 0;
    Value value;
  };

  // Throws SaveFileError naming the byte where the stream is damaged, truncated or holds more
  // than its bytes can.
  [[nodiscard]] static SaveFileGraph parse(std::span<const uint8_t> bytes);

  [[nodiscard]] int32_t rootId() const { return m_rootId; }
  // The object with that id, or nullptr.
  [[nodiscard]] const Object* find(int32_t id) const;
  // A class object's member names and values, in stream order.
  [[nodiscard]] std::span<const std::string_view> memberNames(const Object& object) const;
  [[nodiscard]] std::span<const Value> memberValues(const Object& object) const;
  // The value of the first member of that name, or nullptr.
  [[nodiscard]] const Value* member(const Object& object, std::string_view name) const;
  // An array object's filled slots.
  [[nodiscard]] std::span<const Slot> slots(const Object& object) const;

 private:
  class Parser;

  // After the records are read: the index by id, then every reference checked against it.
  void indexObjects();
  void indexDensely(int32_t first, size_t span);
  void indexSorted();
  void checkReferences() const;

  int32_t m_rootId = 0;
  std::vector<Object> m_objects;
  static constexpr uint32_t kNoObject = 0xffffffff;

  std::vector<std::pair<int32_t, uint32_t>> m_byId;  // sorted (id, object index)
  int32_t m_denseFirst = 0;                          // the id at m_dense[0]
  std::vector<uint32_t> m_dense;  // object index by id, when the ids are close together
  std::vector<std::string_view> m_names;
  std::vector<Value> m_values;
  std::vector<Slot> m_slots;
};
