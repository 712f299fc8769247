/*
 * Reads a binary serialization stream into flat tables of objects, member names, values and array
 * slots, in which an object holds start positions and counts. A parser goes through the bytes
 * once, record by record, and throws SaveFileError with an offset at the first problem. Only after
 * the end record are the ids indexed and the references checked, as a reference may point forward.
 * Names, strings and primitive arrays are views into the input, so the bytes must outlive the
 * graph.
 */
#include "progress/SaveFileGraph.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "progress/SaveFileError.h"

using namespace SaveFileFormat;

namespace {

// Inline objects nest (a struct inside a struct); a standard stream of the record nests two
// deep, so this only stops a crafted file from exhausting the stack.
constexpr int kMaxDepth = 32;
// The limit on an array's total element count, all dimensions multiplied together.
constexpr int64_t kMaxArrayLength = std::numeric_limits<int32_t>::max();
// Marks an unused cache entry; 0 would not do, as it is a valid layout index.
constexpr uint32_t kNoLayout = std::numeric_limits<uint32_t>::max();

// How one member is stored; primitive is filled in only for Primitive and PrimitiveArray.
struct MemberType {
  BinaryType binary = BinaryType::Primitive;
  PrimitiveType primitive{};
};

// The description shared by the class records that refer to it. namesFirst points into the graph's
// names and typesFirst into the parser's m_types, each for count entries; typesFirst has a meaning
// only when typed is true.
struct ClassLayout {
  std::string_view name;
  uint32_t namesFirst = 0;
  uint32_t count = 0;
  uint32_t typesFirst = 0;
  bool typed = false;
};

std::string recordName(uint8_t type) {
  return "record type " + std::to_string(type);
}

}  // namespace

// Holds the reading position and the tables needed only during the parse; everything that lasts is
// written to the graph.
class SaveFileGraph::Parser {
 public:
  // One scratch list per depth, made up front: growing the outer list would move the lists
  // that readers further up the stack are filling.
  Parser(std::span<const uint8_t> bytes, SaveFileGraph& graph)
      : m_in(bytes), m_graph(graph), m_scratch(kMaxDepth + 2) {}

  // Reads top-level records until the end record; bytes after that one are not looked at.
  void run() {
    readHeader();
    while (true) {
      const size_t at = m_pos;
      const uint8_t type = u8("a record type");
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        readLibrary();
      } else if (readReferenceable(type, 0, true) < 0) {
        fail(at, recordName(type) + " cannot stand at the top level of the stream");
      }
    }
    // The index comes first: it rejects duplicate ids, and checkReferences() looks objects up
    // through it.
    indexObjects();
    checkReferences();
  }

 private:
  [[noreturn]] void fail(size_t at, const std::string& problem) const {
    throw SaveFileError(at, problem);
  }

  // Relies on m_pos never passing the end, as the unsigned difference would wrap to a huge number.
  // Every advance is therefore checked first.
  size_t remaining() const { return m_in.size() - m_pos; }

  // Compares with what is left instead of adding n to the position, so a large n cannot overflow.
  void need(size_t n, const char* what) const {
    if (remaining() < n) [[unlikely]]
      failTruncated(n, what);
  }

  // Kept out of line so that building the message does not burden the check made on nearly every
  // read.
  [[noreturn, gnu::noinline]] void failTruncated(size_t n, const char* what) const {
    fail(m_pos, "the stream ends inside " + std::string(what) + " (" + std::to_string(n) +
                    " bytes needed, " + std::to_string(remaining()) + " left)");
  }

  // Reads n bytes, at most 8, lowest first: 2C 01 00 00 gives 44 + 256 = 300. With n = 0 it reads
  // nothing and returns 0. The text in what is used only in error messages.
  uint64_t littleEndian(size_t n, const char* what) {
    need(n, what);
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(m_in[m_pos + i]) << (8 * i);
    m_pos += n;
    return v;
  }

  uint8_t u8(const char* what) { return static_cast<uint8_t>(littleEndian(1, what)); }
  int32_t i32(const char* what) { return static_cast<int32_t>(littleEndian(4, what)); }

  // A count or length: not negative, and at most what the bytes left could hold at
  // bytesEach per item.
  int32_t count(const char* what, size_t bytesEach) {
    // The position is taken before reading, so an error points at the count itself and not behind
    // it.
    const size_t at = m_pos;
    const int32_t n = i32(what);
    if (n < 0) fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
    // The product is formed in 64 bits, where it cannot overflow for the sizes passed. A bytesEach
    // of 0 skips the check for array lengths, since a null run can stand for many elements in a
    // few bytes.
    if (bytesEach > 0 && static_cast<uint64_t>(n) * bytesEach > remaining()) {
      fail(at, std::string(what) + " " + std::to_string(n) + " needs more than the " +
                   std::to_string(remaining()) + " bytes left");
    }
    return n;
  }

  // Length as a 7-bit variable-length integer (at most 5 bytes), then UTF-8.
  std::string_view string(const char* what) {
    const size_t at = m_pos;
    uint64_t length = 0;
    // Each byte gives 7 bits, lowest first, and its high bit says that another follows: AC 02
    // gives 44 + (2 << 7) = 300. A sixth byte would need shift 35 and is refused.
    for (int shift = 0;; shift += 7) {
      if (shift > 28) fail(at, std::string("the length of ") + what + " runs over 5 bytes");
      const uint8_t b = u8(what);
      length |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    // Five bytes can carry 35 bits, so the value may still exceed a 32-bit length.
    if (length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      fail(at, std::string(what) + " claims " + std::to_string(length) + " bytes");
    }
    if (length > remaining()) {
      fail(at, "the stream ends inside " + std::string(what) + " (" + std::to_string(length) +
                   " bytes needed, " + std::to_string(remaining()) + " left)");
    }
    // A view into the input, not a copy; the text is not checked to be valid UTF-8.
    const std::string_view text(reinterpret_cast<const char*>(m_in.data() + m_pos), length);
    m_pos += length;
    return text;
  }

  void readHeader() {
    if (m_in.empty()) fail(0, "the file is empty: no stream header");
    const uint8_t type = u8("the stream header");
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      fail(0, "not a serialization stream: it starts with " + recordName(type) +
                  ", not the stream header (0)");
    }
    // Kept as read; find() tells whether an object has this id.
    m_graph.m_rootId = i32("the stream header");
    // The second number of the header is read only to move past it.
    i32("the stream header");
    const size_t at = m_pos;
    const int32_t major = i32("the stream header");
    const int32_t minor = i32("the stream header");
    if (major != 1 || minor != 0) {
      fail(at,
           "stream version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
  }

  void readLibrary() {
    const size_t at = m_pos;
    const int32_t id = i32("a library record");
    // The name is skipped: only the id is needed, to check the classes that use it.
    string("a library name");
    if (!m_libraries.insert(id).second)
      fail(at, "library " + std::to_string(id) + " defined twice");
  }

  void checkLibrary(int32_t id, size_t at) const {
    if (!m_libraries.contains(id)) {
      fail(at, "library " + std::to_string(id) + " is used before it is defined");
    }
  }

  // Classes, strings and (at the top level only) arrays: the index of the object read, or -1
  // for any other record type.
  int64_t readReferenceable(uint8_t type, int depth, bool topLevel) {
    // The type byte has already been consumed, which is why the readers called here take m_pos - 1
    // as the start of their record.
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return readClass(static_cast<RecordType>(type), depth);
      case RecordType::BinaryObjectString:
        return readString();
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        if (!topLevel) return -1;
        return readArray(static_cast<RecordType>(type), depth);
      default:
        return -1;
    }
  }

  // Returns an index and not a reference, because m_objects may move in memory when nested objects
  // are added. The object is entered before its contents are read, so an outer object comes before
  // those inside it.
  uint32_t newObject(ObjectKind kind, int32_t id, size_t at) {
    Object object;
    object.kind = kind;
    object.id = id;
    object.offset = static_cast<uint32_t>(at);
    m_graph.m_objects.push_back(object);
    return static_cast<uint32_t>(m_graph.m_objects.size() - 1);
  }

  uint32_t readString() {
    const size_t at = m_pos - 1;
    const int32_t id = i32("a string record");
    const uint32_t index = newObject(ObjectKind::String, id, at);
    // A string object keeps its text in name, the field that holds the class name for a class.
    m_graph.m_objects[index].name = string("a string value");
    return index;
  }

  PrimitiveType primitiveType(const char* what) {
    const size_t at = m_pos;
    const uint8_t code = u8(what);
    // Codes 1 to 16 are accepted except 4, so 0, 4 and 17 all fail here.
    const bool known = (code >= 1 && code <= 16 && code != 4);
    if (!known) fail(at, "unknown primitive type " + std::to_string(code) + " in " + what);
    return static_cast<PrimitiveType>(code);
  }

  // The bytes one value takes, or 0 when each value has to be walked to find its end. The default
  // of 8 relies on primitiveType() having refused unknown codes; a type of another size needs its
  // own case.
  size_t primitiveSize(PrimitiveType type) const {
    switch (type) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        return 1;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        return 2;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
        return 4;
      case PrimitiveType::Char:
      case PrimitiveType::Decimal:
        return 0;  // variable: a UTF-8 character, a decimal's text
      default:
        return 8;
    }
  }

  // Reads a bare value with no record byte in front. Fixed-size values keep their raw bits, with
  // no sign or floating-point conversion.
  Value readPrimitive(PrimitiveType type) {
    Value v;
    v.kind = ValueKind::Primitive;
    v.type = type;
    v.offset = static_cast<uint32_t>(m_pos);
    if (type == PrimitiveType::Decimal) {
      // Called to check the text and move past it; bits is not set, and offset leads back to the
      // text.
      string("a decimal value");
    } else if (type == PrimitiveType::Char) {
      const uint8_t lead = u8("a char value");
      // The lead byte tells how many bytes follow: 0x41 none, 0xC3 one, 0xE2 two, 0xF0 three. bits
      // keeps the lead byte only, and offset gives the start of the whole character.
      const size_t more = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
      v.bits = lead;
      littleEndian(more, "a char value");
    } else {
      v.bits = littleEndian(primitiveSize(type), "a primitive value");
    }
    return v;
  }

  // Reads the parts in stream order: class name, member count, member names, then the types if the
  // record has them, then the library id for classes that are not system ones.
  ClassLayout readLayout(RecordType type) {
    ClassLayout layout;
    layout.name = string("a class name");
    layout.count = static_cast<uint32_t>(count("the member count", 1));
    layout.namesFirst = static_cast<uint32_t>(m_graph.m_names.size());
    // No object can be nested among the names, so they lie side by side and a start and a count
    // describe them.
    for (uint32_t i = 0; i < layout.count; ++i) m_graph.m_names.push_back(string("a member name"));
    layout.typed = type == RecordType::SystemClassWithMembersAndTypes ||
                   type == RecordType::ClassWithMembersAndTypes;
    if (layout.typed) readMemberTypes(layout);
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
      const size_t at = m_pos;
      checkLibrary(i32("a class's library id"), at);
    }
    return layout;
  }

  void readMemberTypes(ClassLayout& layout) {
    // Each type code takes one byte, so a short stream is refused before the list grows.
    need(layout.count, "the member types");
    layout.typesFirst = static_cast<uint32_t>(m_types.size());
    for (uint32_t i = 0; i < layout.count; ++i) {
      const size_t at = m_pos;
      const uint8_t code = u8("a member type");
      if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
        fail(at, "unknown member type " + std::to_string(code));
      }
      m_types.push_back({static_cast<BinaryType>(code), {}});
    }
    // A second pass is needed because the stream gives all type codes first and the extra
    // information after them, in the same order. A member whose kind has none takes no bytes here.
    for (uint32_t i = 0; i < layout.count; ++i) readTypeInfo(m_types[layout.typesFirst + i]);
  }

  // Only the primitive type is kept; class names and library ids are read to reach the next
  // member.
  void readTypeInfo(MemberType& type) {
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = primitiveType("a member's type information");
        break;
      case BinaryType::SystemClass:
        string("a member's class name");
        break;
      case BinaryType::Class:
        string("a member's class name");
        i32("a member's library id");
        break;
      default:
        break;
    }
  }

  uint32_t readClass(RecordType type, int depth) {
    const size_t at = m_pos - 1;
    // Checked before anything is read and before depth indexes the scratch lists, which are made
    // for depths up to 33.
    if (depth > kMaxDepth) fail(at, "objects nest deeper than " + std::to_string(kMaxDepth));
    const int32_t id = i32("a class record's object id");
    const uint32_t layoutIndex = classLayout(type, id, at);
    // A copy, not a reference: a nested class may add to m_layouts and move its contents while the
    // members are read.
    const ClassLayout layout = m_layouts[layoutIndex];
    const uint32_t index = newObject(ObjectKind::Class, id, at);
    std::vector<Value>& values = scratch(depth);
    for (uint32_t i = 0; i < layout.count; ++i) {
      // A typed primitive member comes without a record byte, so the layout decides how to read
      // it; in an untyped layout every member is a full record.
      values.push_back(layout.typed ? readTypedMember(m_types[layout.typesFirst + i], depth)
                                    : readValueRecord(depth));
    }
    // Looked up only now, since objects nested in the members may have moved m_objects.
    Object& object = m_graph.m_objects[index];
    object.name = layout.name;
    object.namesFirst = layout.namesFirst;
    object.count = layout.count;
    // Members are appended in one block once all are known. If an object has 3 members and the
    // second is an inline object with 2, the inner values take places 0 and 1 and the outer ones 2
    // to 4.
    object.first = static_cast<uint32_t>(m_graph.m_values.size());
    m_graph.m_values.insert(m_graph.m_values.end(), values.begin(), values.end());
    // Emptied for the next object at this depth; the memory is kept for reuse.
    values.clear();
    return index;
  }

  // The layout a class record uses: its own, or the one an earlier record with that id gave.
  uint32_t classLayout(RecordType type, int32_t id, size_t at) {
    if (type == RecordType::ClassWithId) {
      const int32_t metadataId = i32("a class record's metadata id");
      // Records of one class follow each other; the last two layouts used cover most.
      for (const auto& [cachedId, cachedIndex] : m_recentLayouts) {
        if (cachedId == metadataId && cachedIndex != kNoLayout) return cachedIndex;
      }
      // Only records that carried a layout are entered here, so the metadata id must name such a
      // record and not another ClassWithId.
      const auto found = m_layoutById.find(metadataId);
      if (found == m_layoutById.end()) {
        fail(at, "object " + std::to_string(id) + " uses the class layout of object " +
                     std::to_string(metadataId) + ", which no earlier record defines");
      }
      remember(metadataId, found->second);
      return found->second;
    }
    m_layouts.push_back(readLayout(type));
    const uint32_t layoutIndex = static_cast<uint32_t>(m_layouts.size() - 1);
    // For a repeated id, emplace keeps the first layout; indexObjects() later rejects the
    // duplicate.
    m_layoutById.emplace(id, layoutIndex);
    remember(id, layoutIndex);
    return layoutIndex;
  }

  // The newest layout goes first and the oldest drops out, so objects of two alternating classes
  // are both found without the map.
  void remember(int32_t id, uint32_t layoutIndex) {
    m_recentLayouts[1] = m_recentLayouts[0];
    m_recentLayouts[0] = {id, layoutIndex};
  }

  // Values of one nesting depth gather here, so that an object's members end up side by side
  // although nested objects are read in the middle of them.
  std::vector<Value>& scratch(int depth) { return m_scratch[depth]; }

  // Strings, classes and arrays go through readValueRecord() even when typed, because they are
  // stored as records.
  Value readTypedMember(const MemberType& type, int depth) {
    if (type.binary == BinaryType::Primitive) return readPrimitive(type.primitive);
    return readValueRecord(depth);
  }

  // One member or array element given as a record.
  Value readValueRecord(int depth) {
    // Loops because library records may stand before the value; each is registered and reading
    // goes on.
    while (true) {
      Value v;
      v.offset = static_cast<uint32_t>(m_pos);
      const uint8_t type = u8("a member's record");
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          readLibrary();
          continue;
        case RecordType::MemberPrimitiveTyped:
          return readPrimitive(primitiveType("a typed primitive"));
        case RecordType::MemberReference:
          v.kind = ValueKind::Reference;
          // The id passes through 32 unsigned bits, so -3 is stored as 0xFFFFFFFD without sign
          // extension, and checkReference() casts it back to -3.
          v.bits = static_cast<uint32_t>(i32("a reference"));
          return v;
        case RecordType::ObjectNull:
          return v;
        default:
          break;
      }
      // Arrays are never inline: an array's slots must stay side by side.
      const int64_t index = readReferenceable(type, depth + 1, false);
      if (index < 0) fail(v.offset, recordName(type) + " cannot stand for a member's value");
      v.kind = ValueKind::Reference;
      // An inline object is entered in the graph like any other and the member refers to it by id,
      // so later code need not tell inline objects from referenced ones.
      v.bits = static_cast<uint32_t>(m_graph.m_objects[index].id);
      return v;
    }
  }

  uint32_t readArray(RecordType type, int depth) {
    const size_t at = m_pos - 1;
    const uint32_t index = newObject(ObjectKind::Array, i32("an array's object id"), at);
    // Gathered apart from the object in the graph, which may move while elements add objects of
    // their own.
    Object shape;
    if (type == RecordType::BinaryArray) {
      shape = readBinaryArrayShape();
    } else {
      // No size check is possible here, as null runs make long arrays short; readSlots() and
      // readPrimitiveElements() meet the end of the stream themselves.
      shape.length = count("an array length", 0);
      shape.primitiveElements = type == RecordType::ArraySinglePrimitive;
      if (shape.primitiveElements) shape.elementType = primitiveType("an array's element type");
    }
    if (shape.primitiveElements) {
      shape.raw = readPrimitiveElements(shape.elementType, shape.length);
    } else {
      shape.first = static_cast<uint32_t>(m_graph.m_slots.size());
      readSlots(shape.length, depth);
      // The number of slots stored, which is below length when the array has nulls. The range is
      // unbroken because no other array can be read inside this one.
      shape.count = static_cast<uint32_t>(m_graph.m_slots.size() - shape.first);
    }
    Object& object = m_graph.m_objects[index];
    // The kind, id and offset set by newObject() are carried over, since the assignment below
    // replaces the whole object.
    shape.kind = object.kind;
    shape.id = object.id;
    shape.offset = object.offset;
    object = shape;
    return index;
  }

  Object readBinaryArrayShape() {
    Object shape;
    size_t at = m_pos;
    const uint8_t kind = u8("an array's kind");
    if (kind > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
      fail(at, "unknown array kind " + std::to_string(kind));
    }
    shape.arrayType = static_cast<BinaryArrayType>(kind);
    at = m_pos;
    // Each dimension has a 4-byte length, so the rank is limited by the bytes left.
    shape.rank = count("an array's rank", 4);
    if (shape.rank < 1) fail(at, "an array of rank 0");
    shape.length = 1;
    for (int32_t i = 0; i < shape.rank; ++i) {
      at = m_pos;
      // Dimensions of 3 and 4 give 12 elements in one flat sequence. The limit is tested after
      // each factor, so the 64-bit product cannot overflow before the next one; a dimension of 0
      // gives an empty array.
      shape.length *= count("an array length", 0);
      if (shape.length > kMaxArrayLength) fail(at, "the array holds more than 2^31 elements");
    }
    const bool offsets = shape.arrayType == BinaryArrayType::SingleOffset ||
                         shape.arrayType == BinaryArrayType::JaggedOffset ||
                         shape.arrayType == BinaryArrayType::RectangularOffset;
    if (offsets) {
      // Lower bounds are skipped, so positions count from 0 whatever the bounds say.
      for (int32_t i = 0; i < shape.rank; ++i) i32("an array's lower bound");
    }
    at = m_pos;
    const uint8_t code = u8("an array's element type");
    if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
      fail(at, "unknown element type " + std::to_string(code));
    }
    MemberType element{static_cast<BinaryType>(code), {}};
    readTypeInfo(element);
    // Only elements that are themselves primitives are kept as raw bytes; an array of primitive
    // arrays holds references and goes through the slots.
    shape.primitiveElements = element.binary == BinaryType::Primitive;
    shape.elementType = element.primitive;
    return shape;
  }

  std::string_view readPrimitiveElements(PrimitiveType type, int64_t length) {
    const size_t start = m_pos;
    const size_t size = primitiveSize(type);
    if (size > 0) {
      // Checked in 64 bits before the position moves: a length below 2^31 times at most 8 cannot
      // overflow.
      if (static_cast<uint64_t>(length) * size > remaining()) {
        fail(start, "an array of " + std::to_string(length) + " primitives needs more than the " +
                        std::to_string(remaining()) + " bytes left");
      }
      m_pos += static_cast<size_t>(length) * size;
    } else {
      // Values of varying size are read one by one only to find where the array ends.
      for (int64_t i = 0; i < length; ++i) readPrimitive(type);
    }
    return {reinterpret_cast<const char*>(m_in.data() + start), m_pos - start};
  }

  void readSlots(int64_t length, int depth) {
    // For length 10, a value, a run of 8 nulls and a value store two slots, at positions 0 and 9.
    // A run advances i by its own length.
    for (int64_t i = 0; i < length;) {
      const size_t at = m_pos;
      const uint8_t type = u8("an array element");
      int64_t nulls = 0;
      if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
        nulls = u8("a null run");
      } else if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
        nulls = i32("a null run");
      } else {
        // Steps back because readValueRecord() reads the type byte itself.
        --m_pos;
        const Value v = readValueRecord(depth);
        // A single null is dropped like a run, so a position without a slot means null.
        if (v.kind != ValueKind::Null) m_graph.m_slots.push_back({i, v});
        ++i;
        continue;
      }
      // A run below 1 would not advance the loop, and a longer one than the elements left would
      // pass the end of the array.
      if (nulls < 1 || nulls > length - i) {
        fail(at, "a null run of " + std::to_string(nulls) + " where " + std::to_string(length - i) +
                     " elements are left");
      }
      i += nulls;
    }
  }

  void indexObjects() {
    auto& byId = m_graph.m_byId;
    byId.reserve(m_graph.m_objects.size());
    for (uint32_t i = 0; i < m_graph.m_objects.size(); ++i) {
      byId.emplace_back(m_graph.m_objects[i].id, i);
    }
    // Pairs sort by id and then by index, so equal ids become neighbours and the error points at
    // the later definition.
    std::sort(byId.begin(), byId.end());
    for (size_t i = 1; i < byId.size(); ++i) {
      if (byId[i].first == byId[i - 1].first) {
        fail(m_graph.m_objects[byId[i].second].offset,
             "object id " + std::to_string(byId[i].first) + " is defined twice");
      }
    }
    indexDensely();
  }

  // Writers number objects 1, 2, 3...: then a table indexed by id beats searching.
  void indexDensely() {
    const auto& byId = m_graph.m_byId;
    if (byId.empty()) return;
    // In 64 bits, since ids may be negative and lie as far apart as the 32-bit range allows.
    const int64_t span = static_cast<int64_t>(byId.back().first) - byId.front().first + 1;
    // The table may have about four places per object: with 100 objects a span of 416 is accepted
    // and 417 is not. Beyond that find() searches the sorted list, so scattered ids cost no large
    // table.
    if (span > 4 * static_cast<int64_t>(byId.size()) + 16) return;
    m_graph.m_denseFirst = byId.front().first;
    // Ids in the span that no object has keep kNoObject.
    m_graph.m_dense.assign(static_cast<size_t>(span), kNoObject);
    for (const auto& [id, index] : byId) m_graph.m_dense[id - m_graph.m_denseFirst] = index;
  }

  void checkReference(const Value& v) const {
    if (v.kind == ValueKind::Reference && !m_graph.find(static_cast<int32_t>(v.bits))) {
      fail(v.offset, "object " + std::to_string(static_cast<int32_t>(v.bits)) +
                         " is referred to but never defined");
    }
  }

  void checkReferences() const {
    // Values and slots are the two places where references are kept.
    for (const Value& v : m_graph.m_values) checkReference(v);
    for (const Slot& s : m_graph.m_slots) checkReference(s.value);
  }

  std::span<const uint8_t> m_in;
  size_t m_pos = 0;
  SaveFileGraph& m_graph;
  std::unordered_set<int32_t> m_libraries;
  std::vector<ClassLayout> m_layouts;
  // From the id of the object whose record carried a layout to its index in m_layouts.
  std::unordered_map<int32_t, uint32_t> m_layoutById;
  std::pair<int32_t, uint32_t> m_recentLayouts[2] = {{0, kNoLayout}, {0, kNoLayout}};
  // The member types of all typed layouts one after another; each layout knows where its own
  // begin.
  std::vector<MemberType> m_types;
  std::vector<std::vector<Value>> m_scratch;
};

SaveFileGraph SaveFileGraph::parse(std::span<const uint8_t> bytes) {
  SaveFileGraph graph;
  // Room for a stream shaped like the game's, so that a load does not keep regrowing; each
  // share stays well under what the bytes could hold.
  graph.m_objects.reserve(bytes.size() / 32);
  graph.m_values.reserve(bytes.size() / 12);
  graph.m_names.reserve(bytes.size() / 24);
  graph.m_slots.reserve(bytes.size() / 64);
  // A problem leaves as an exception, and the half-filled graph, being local, is dropped with it.
  Parser(bytes, graph).run();
  return graph;
}

// Returns null for an id that no object has. The pointer leads into m_objects and is valid only as
// long as the graph's table is.
const SaveFileGraph::Object* SaveFileGraph::find(int32_t id) const {
  if (!m_dense.empty()) {
    const int64_t slot = static_cast<int64_t>(id) - m_denseFirst;
    if (slot < 0 || slot >= static_cast<int64_t>(m_dense.size())) return nullptr;
    const uint32_t index = m_dense[static_cast<size_t>(slot)];
    return index == kNoObject ? nullptr : &m_objects[index];
  }
  // Index 0 is the lowest possible, so the search stops at the pair with this id if there is one.
  const auto it =
      std::lower_bound(m_byId.begin(), m_byId.end(), std::pair<int32_t, uint32_t>(id, 0));
  if (it == m_byId.end() || it->first != id) return nullptr;
  return &m_objects[it->second];
}

// Names and values of an object run in parallel: name i belongs to value i. Both calls give an
// empty span for strings and arrays.
std::span<const std::string_view> SaveFileGraph::memberNames(const Object& object) const {
  if (object.kind != ObjectKind::Class) return {};
  return std::span(m_names).subspan(object.namesFirst, object.count);
}

std::span<const SaveFileGraph::Value> SaveFileGraph::memberValues(const Object& object) const {
  if (object.kind != ObjectKind::Class) return {};
  return std::span(m_values).subspan(object.first, object.count);
}

// Searches in stream order and returns the first match. Null means that the class has no such
// member; a member that holds null gives a pointer to a value of that kind.
const SaveFileGraph::Value* SaveFileGraph::member(const Object& object,
                                                  std::string_view name) const {
  const auto names = memberNames(object);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &memberValues(object)[i];
  }
  return nullptr;
}

// Gives only the elements that are not null, in rising order of position, so the size may be below
// the array's length. It is empty for primitive arrays, whose elements are in raw.
std::span<const SaveFileGraph::Slot> SaveFileGraph::slots(const Object& object) const {
  if (object.kind != ObjectKind::Array || object.primitiveElements) return {};
  return std::span(m_slots).subspan(object.first, object.count);
}
