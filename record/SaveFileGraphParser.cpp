/*
 * Decodes the stream record by record in a single forward pass. run() reads the header and then
 * dispatches each top-level record; classes read their members through readValueRecord(), which
 * comes back to readReferenceable() for nested objects. A class layout is kept once and shared by
 * later records that name it by id. Because nested reads append to the same vectors, the code
 * passes indexes rather than references and stores an object's range only once its contents are
 * complete.
 */
#include "record/SaveFileGraphParser.h"

#include <limits>
#include <string>

using namespace SaveFileFormat;

namespace {

// Inline objects nest (a struct inside a struct); a standard stream of the record nests two
// deep, so this only stops a crafted file from exhausting the stack.
constexpr int kMaxDepth = 32;
// Limits the product of all dimensions of an array, not just each length.
constexpr int64_t kMaxArrayLength = std::numeric_limits<int32_t>::max();

std::string recordName(uint8_t type) {
  return "record type " + std::to_string(type);
}

}  // namespace

SaveFileGraph::Parser::Parser(std::span<const uint8_t> bytes, SaveFileGraph& graph)
    : m_in(bytes), m_graph(graph) {
  // Starting capacities only; the vectors grow past them when a stream needs more.
  m_pending.reserve(64);
  m_layouts.reserve(8);
  m_types.reserve(64);
}

void SaveFileGraph::Parser::run() {
  readHeader();
  while (true) {
    const size_t at = m_in.pos();
    const uint8_t type = m_in.u8("a record type");
    // The loop ends only here, so whatever follows the end record is not looked at.
    if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
    if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
      // A library record defines no object, so it is handled apart from the referenceable ones,
      // for which a negative result means the type is not allowed here.
      readLibrary();
    } else if (readReferenceable(type, 0, true) < 0) {
      SaveFileCursor::fail(at, recordName(type) + " cannot stand at the top level of the stream");
    }
  }
}

void SaveFileGraph::Parser::readHeader() {
  if (m_in.empty()) SaveFileCursor::fail(0, "the file is empty: no stream header");
  const uint8_t type = m_in.u8("the stream header");
  if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
    SaveFileCursor::fail(0, "not a serialization stream: it starts with " + recordName(type) +
                                ", not the stream header (0)");
  }
  // The root id is kept unchecked, since no object has been read yet; the reader looks it up once
  // the graph is finished.
  m_graph.m_rootId = m_in.i32("the stream header");
  m_in.i32("the stream header");
  // The version starts at byte 9: one byte of record type and two four-byte integers come before
  // it.
  const size_t at = m_in.pos();
  const int32_t major = m_in.i32("the stream header");
  const int32_t minor = m_in.i32("the stream header");
  if (major != 1 || minor != 0) {
    SaveFileCursor::fail(at, "stream version " + std::to_string(major) + "." +
                                 std::to_string(minor) + " is not 1.0");
  }
}

void SaveFileGraph::Parser::readLibrary() {
  const size_t at = m_in.pos();
  const int32_t id = m_in.i32("a library record");
  // The name is read only to move past it; records refer to a library by its id.
  m_in.string("a library name");
  if (!m_libraries.insert(id).second)
    SaveFileCursor::fail(at, "library " + std::to_string(id) + " defined twice");
}

void SaveFileGraph::Parser::checkLibrary(int32_t id, size_t at) const {
  // Libraries are registered as they are met, so this also enforces that the definition comes
  // before its use in the stream.
  if (!m_libraries.contains(id)) {
    SaveFileCursor::fail(at, "library " + std::to_string(id) + " is used before it is defined");
  }
}

// Classes, strings and (at the top level only) arrays: the index of the object read, or -1
// for any other record type.
int64_t SaveFileGraph::Parser::readReferenceable(uint8_t type, int depth, bool topLevel) {
  // A byte that matches no enumerator is still a valid value of the enum, because its underlying
  // type is fixed, and ends in the default case. The result is 64 bits wide so that -1 cannot
  // collide with an object index.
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

// Registers the object before its contents are read, so an outer object comes ahead of those
// nested in it. The caller gets an index because a later push_back may move the vector and leave a
// reference dangling.
uint32_t SaveFileGraph::Parser::newObject(ObjectKind kind, int32_t id, size_t at) {
  Object object;
  object.kind = kind;
  object.id = id;
  object.offset = static_cast<uint32_t>(at);
  m_graph.m_objects.push_back(object);
  return static_cast<uint32_t>(m_graph.m_objects.size() - 1);
}

uint32_t SaveFileGraph::Parser::readString() {
  // The caller has already consumed the type byte, so the record itself starts one byte back.
  const size_t at = m_in.pos() - 1;
  const int32_t id = m_in.i32("a string record");
  const uint32_t index = newObject(ObjectKind::String, id, at);
  m_graph.m_objects[index].name = m_in.string("a string value");
  return index;
}

SaveFileGraph::Parser::ClassLayout SaveFileGraph::Parser::readLayout(RecordType type) {
  ClassLayout layout;
  layout.name = m_in.string("a class name");
  layout.count = static_cast<uint32_t>(m_in.count("the member count", 1));
  // The names go in side by side with no object read in between, so a first index and a count
  // describe them. Every object using this layout shares that one range.
  layout.namesFirst = static_cast<uint32_t>(m_graph.m_names.size());
  for (uint32_t i = 0; i < layout.count; ++i)
    m_graph.m_names.push_back(m_in.string("a member name"));
  layout.typed = type == RecordType::SystemClassWithMembersAndTypes ||
                 type == RecordType::ClassWithMembersAndTypes;
  if (layout.typed) readMemberTypes(layout);
  // Only these two record types end with a library id; reading one for a system class would
  // swallow the first bytes of its members.
  if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
    const size_t at = m_in.pos();
    checkLibrary(m_in.i32("a class's library id"), at);
  }
  return layout;
}

// The stream gives the type codes of all members first and then the extra information of those
// that need it, hence two loops. For an Int32, a String and a Class member it holds 0, 1, 4, then
// the primitive code 8, then the class name and library id; reading code and information together
// would take the 1 for a primitive code.
void SaveFileGraph::Parser::readMemberTypes(ClassLayout& layout) {
  m_in.need(layout.count, "the member types");
  layout.typesFirst = static_cast<uint32_t>(m_types.size());
  for (uint32_t i = 0; i < layout.count; ++i) {
    const size_t at = m_in.pos();
    const uint8_t code = m_in.u8("a member type");
    if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
      SaveFileCursor::fail(at, "unknown member type " + std::to_string(code));
    }
    m_types.push_back({static_cast<BinaryType>(code), {}});
  }
  for (uint32_t i = 0; i < layout.count; ++i) readTypeInfo(m_types[layout.typesFirst + i]);
}

// Consumes exactly what follows a type code. Only the primitive code is kept, since
// readTypedMember() needs it to know a value's size; class names and library ids are just stepped
// over, and the remaining types carry nothing.
void SaveFileGraph::Parser::readTypeInfo(MemberType& type) {
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      type.primitive = m_in.primitiveType("a member's type information");
      break;
    case BinaryType::SystemClass:
      m_in.string("a member's class name");
      break;
    case BinaryType::Class:
      m_in.string("a member's class name");
      m_in.i32("a member's library id");
      break;
    default:
      break;
  }
}

uint32_t SaveFileGraph::Parser::readClass(RecordType type, int depth) {
  const size_t at = m_in.pos() - 1;
  // Top-level objects have depth 0 and each level of nesting adds one, so depth 32 still passes
  // and 33 fails.
  if (depth > kMaxDepth)
    SaveFileCursor::fail(at, "objects nest deeper than " + std::to_string(kMaxDepth));
  const int32_t id = m_in.i32("a class record's object id");
  const uint32_t layoutIndex = classLayout(type, id, at);
  // A copy, not a reference: a nested class may add its own layout and move the vector while these
  // members are being read.
  const ClassLayout layout = m_layouts[layoutIndex];
  const uint32_t index = newObject(ObjectKind::Class, id, at);
  // Nested objects are read in the middle of these members: the values gather on a stack
  // (each nested object takes its own off again) and move to the graph side by side.
  const size_t base = m_pending.size();
  for (uint32_t i = 0; i < layout.count; ++i) {
    // A typed primitive stands in the stream as bare bytes, while anything else, and every member
    // of an untyped layout, begins with a record type byte.
    const Value v = layout.typed ? readTypedMember(m_types[layout.typesFirst + i], depth)
                                 : readValueRecord(depth);
    m_pending.push_back(v);
  }
  // Fetched only now, because reading nested members may have moved the object vector.
  Object& object = m_graph.m_objects[index];
  object.name = layout.name;
  object.namesFirst = layout.namesFirst;
  object.count = layout.count;
  object.first = static_cast<uint32_t>(m_graph.m_values.size());
  m_graph.m_values.insert(m_graph.m_values.end(), m_pending.begin() + static_cast<long>(base),
                          m_pending.end());
  m_pending.resize(base);
  return index;
}

// The layout a class record uses: its own, or the one an earlier record with that id gave.
uint32_t SaveFileGraph::Parser::classLayout(RecordType type, int32_t id, size_t at) {
  if (type == RecordType::ClassWithId) {
    const int32_t metadataId = m_in.i32("a class record's metadata id");
    // Records of one class follow each other; the last two layouts used cover most.
    for (const auto& [cachedId, cachedIndex] : m_recentLayouts) {
      // Unused cache entries hold id 0, so without the second test a metadata id of 0 would match
      // one and return no usable index. A hit leaves the order alone, so two classes that take
      // turns both stay cached.
      if (cachedId == metadataId && cachedIndex != kNoLayout) return cachedIndex;
    }
    const auto found = m_layoutById.find(metadataId);
    if (found == m_layoutById.end()) {
      SaveFileCursor::fail(at,
                           "object " + std::to_string(id) + " uses the class layout of object " +
                               std::to_string(metadataId) + ", which no earlier record defines");
    }
    remember(metadataId, found->second);
    return found->second;
  }
  m_layouts.push_back(readLayout(type));
  const uint32_t layoutIndex = static_cast<uint32_t>(m_layouts.size() - 1);
  m_layoutById.emplace(id, layoutIndex);
  remember(id, layoutIndex);
  return layoutIndex;
}

void SaveFileGraph::Parser::remember(int32_t id, uint32_t layoutIndex) {
  m_recentLayouts[1] = m_recentLayouts[0];
  m_recentLayouts[0] = {id, layoutIndex};
}

SaveFileGraph::Value SaveFileGraph::Parser::readTypedMember(const MemberType& type, int depth) {
  // Uses the type before anything nested is read, which matters because the reference points into
  // a vector that nested layouts can grow.
  if (type.binary == BinaryType::Primitive) return m_in.primitive(type.primitive);
  return readValueRecord(depth);
}

// One member or array element given as a record.
SaveFileGraph::Value SaveFileGraph::Parser::readValueRecord(int depth) {
  while (true) {
    // Starts out as Null with its offset set, which is already the complete answer for a null
    // record.
    Value v;
    v.offset = static_cast<uint32_t>(m_in.pos());
    const uint8_t type = m_in.u8("a member's record");
    switch (static_cast<RecordType>(type)) {
      case RecordType::BinaryLibrary:
        readLibrary();
        // A library may be defined right in front of the value that needs it; this goes round the
        // loop again for the value itself.
        continue;
      case RecordType::MemberPrimitiveTyped:
        return m_in.primitive(m_in.primitiveType("a typed primitive"));
      case RecordType::MemberReference:
        v.kind = ValueKind::Reference;
        // The cast through uint32_t keeps a negative id from being sign-extended, so bits holds
        // the plain 32-bit pattern and converts back to the same id.
        v.bits = static_cast<uint32_t>(m_in.i32("a reference"));
        return v;
      case RecordType::ObjectNull:
        return v;
      default:
        break;
    }
    // Arrays are never inline: an array's slots must stay side by side.
    const int64_t index = readReferenceable(type, depth + 1, false);
    if (index < 0)
      SaveFileCursor::fail(v.offset, recordName(type) + " cannot stand for a member's value");
    // A nested object is stored under its own id and the member only refers to it, so inline and
    // referenced objects look alike to users of the graph.
    v.kind = ValueKind::Reference;
    v.bits = static_cast<uint32_t>(m_graph.m_objects[static_cast<size_t>(index)].id);
    return v;
  }
}

uint32_t SaveFileGraph::Parser::readArray(RecordType type, int depth) {
  const size_t at = m_in.pos() - 1;
  const uint32_t index = newObject(ObjectKind::Array, m_in.i32("an array's object id"), at);
  // Built apart from the registered object, because reading elements may move the object vector.
  Object shape;
  if (type == RecordType::BinaryArray) {
    shape = readBinaryArrayShape();
  } else {
    shape.length = m_in.count("an array length", 0);
    shape.primitiveElements = type == RecordType::ArraySinglePrimitive;
    if (shape.primitiveElements) shape.elementType = m_in.primitiveType("an array's element type");
  }
  if (shape.primitiveElements) {
    shape.raw = readPrimitiveElements(shape.elementType, shape.length);
  } else {
    // Nested objects add to values and names but never to slots, so the slots from here to the end
    // belong to this array alone. Nulls are left out, so count can be smaller than length.
    shape.first = static_cast<uint32_t>(m_graph.m_slots.size());
    readSlots(shape.length, depth);
    shape.count = static_cast<uint32_t>(m_graph.m_slots.size() - shape.first);
  }
  Object& object = m_graph.m_objects[index];
  // The assignment below replaces the whole entry, so what newObject() set is carried over first.
  shape.kind = object.kind;
  shape.id = object.id;
  shape.offset = object.offset;
  object = shape;
  return index;
}

SaveFileGraph::Object SaveFileGraph::Parser::readBinaryArrayShape() {
  Object shape;
  size_t at = m_in.pos();
  const uint8_t kind = m_in.u8("an array's kind");
  if (kind > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
    SaveFileCursor::fail(at, "unknown array kind " + std::to_string(kind));
  }
  shape.arrayType = static_cast<BinaryArrayType>(kind);
  at = m_in.pos();
  shape.rank = m_in.count("an array's rank", 4);
  if (shape.rank < 1) SaveFileCursor::fail(at, "an array of rank 0");
  // The lengths multiply up, so a 3 by 4 array holds 12 elements.
  shape.length = 1;
  for (int32_t i = 0; i < shape.rank; ++i) {
    at = m_in.pos();
    shape.length *= m_in.count("an array length", 0);
    // Tested after every factor: the product so far and the next length each fit in 31 bits, so
    // the 64-bit multiplication cannot overflow.
    if (shape.length > kMaxArrayLength)
      SaveFileCursor::fail(at, "the array holds more than 2^31 elements");
  }
  const bool offsets = shape.arrayType == BinaryArrayType::SingleOffset ||
                       shape.arrayType == BinaryArrayType::JaggedOffset ||
                       shape.arrayType == BinaryArrayType::RectangularOffset;
  if (offsets) {
    // The bounds are read only to reach the element type behind them and are not kept.
    for (int32_t i = 0; i < shape.rank; ++i) m_in.i32("an array's lower bound");
  }
  at = m_in.pos();
  const uint8_t code = m_in.u8("an array's element type");
  if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
    SaveFileCursor::fail(at, "unknown element type " + std::to_string(code));
  }
  MemberType element{static_cast<BinaryType>(code), {}};
  readTypeInfo(element);
  // An array whose elements are primitive arrays is not primitive itself: its elements are records
  // and go to slots.
  shape.primitiveElements = element.binary == BinaryType::Primitive;
  shape.elementType = element.primitive;
  return shape;
}

std::string_view SaveFileGraph::Parser::readPrimitiveElements(PrimitiveType type, int64_t length) {
  const size_t start = m_in.pos();
  const size_t size = SaveFileCursor::primitiveSize(type);
  if (size > 0) {
    // Compared before taking anything, so a huge length fails with the number of bytes left.
    // Length stays below 2^31, so the product fits in 64 bits.
    if (static_cast<uint64_t>(length) * size > m_in.remaining()) {
      SaveFileCursor::fail(start, "an array of " + std::to_string(length) +
                                      " primitives needs more than the " +
                                      std::to_string(m_in.remaining()) + " bytes left");
    }
    m_in.take(static_cast<size_t>(length) * size, "an array's elements");
  } else {
    // A size of 0 leaves no way to compute the extent, so each element is read in turn and its
    // value dropped; the range passed over becomes the raw text.
    for (int64_t i = 0; i < length; ++i) m_in.primitive(type);
  }
  return m_in.since(start);
}

// The index advances by one for a single element and by the run length for a null run. With 5
// elements and two read, a run of 3 finishes the array, while a run of 4 fails.
void SaveFileGraph::Parser::readSlots(int64_t length, int depth) {
  for (int64_t i = 0; i < length;) {
    const size_t at = m_in.pos();
    const uint8_t type = m_in.u8("an array element");
    int64_t nulls = 0;
    if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
      nulls = m_in.u8("a null run");
    } else if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
      nulls = m_in.i32("a null run");
    } else {
      // Puts the type byte back, since readValueRecord() reads it itself and takes the value's
      // offset from it.
      m_in.unread();
      const Value v = readValueRecord(depth);
      if (v.kind != ValueKind::Null) m_graph.m_slots.push_back({i, v});
      ++i;
      continue;
    }
    // A run of zero or less would stall the loop or move it backwards, and one past the end would
    // claim slots the array lacks.
    if (nulls < 1 || nulls > length - i) {
      SaveFileCursor::fail(at, "a null run of " + std::to_string(nulls) + " where " +
                                   std::to_string(length - i) + " elements are left");
    }
    i += nulls;
  }
}
