#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "record/SaveFileCursor.h"
#include "record/SaveFileFormat.h"
#include "record/SaveFileGraph.h"

// Reads the records of one stream, in order, into the graph it was given: objects, member
// names and values, array slots. Each record is checked as it is read (layouts, libraries,
// nesting depth, array sizes); what needs the whole stream (ids defined twice, references)
// the graph checks afterwards. Holds the graph and the bytes by reference.
class SaveFileGraph::Parser {
 public:
  Parser(std::span<const uint8_t> bytes, SaveFileGraph& graph);
  // Reads every record up to the end of the stream. Throws SaveFileError.
  void run();

 private:
  using BinaryType = SaveFileFormat::BinaryType;
  using PrimitiveType = SaveFileFormat::PrimitiveType;
  using RecordType = SaveFileFormat::RecordType;

  struct MemberType {
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive{};
  };

  struct ClassLayout {
    std::string_view name;
    uint32_t namesFirst = 0;
    uint32_t count = 0;
    uint32_t typesFirst = 0;
    bool typed = false;
  };

  static constexpr uint32_t kNoLayout = std::numeric_limits<uint32_t>::max();

  void readHeader();
  void readLibrary();
  void checkLibrary(int32_t id, size_t at) const;
  int64_t readReferenceable(uint8_t type, int depth, bool topLevel);
  uint32_t newObject(ObjectKind kind, int32_t id, size_t at);
  uint32_t readString();
  ClassLayout readLayout(RecordType type);
  void readMemberTypes(ClassLayout& layout);
  void readTypeInfo(MemberType& type);
  uint32_t readClass(RecordType type, int depth);
  uint32_t classLayout(RecordType type, int32_t id, size_t at);
  void remember(int32_t id, uint32_t layoutIndex);
  Value readTypedMember(const MemberType& type, int depth);
  Value readValueRecord(int depth);
  uint32_t readArray(RecordType type, int depth);
  Object readBinaryArrayShape();
  std::string_view readPrimitiveElements(PrimitiveType type, int64_t length);
  void readSlots(int64_t length, int depth);

  SaveFileCursor m_in;
  SaveFileGraph& m_graph;
  std::unordered_set<int32_t> m_libraries;
  std::vector<ClassLayout> m_layouts;
  std::unordered_map<int32_t, uint32_t> m_layoutById;
  std::pair<int32_t, uint32_t> m_recentLayouts[2] = {{0, kNoLayout}, {0, kNoLayout}};
  std::vector<MemberType> m_types;
  std::vector<Value> m_pending;
};
