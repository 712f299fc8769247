/*
 * Turns the bytes of a save into a UserLocalData. The stream is first parsed into a graph, then a
 * binder finds the root object, matches its members by name against the layout table and converts
 * each value by the type of the field it goes to. Scalars must have exactly the expected primitive
 * type; the two lists are followed through their list object to the backing array. Problems are
 * thrown as SaveFileError with the byte offset of the value or object concerned.
 */
#include "record/SaveFileReader.h"

#include <bit>
#include <string>

#include "record/SaveFileError.h"
#include "record/SaveFileGraph.h"
#include "record/SaveFileLayout.h"
#include "record/UserLocalData.h"

using namespace SaveFileFormat;
using Value = SaveFileGraph::Value;
using Object = SaveFileGraph::Object;
using ValueKind = SaveFileGraph::ValueKind;
using ObjectKind = SaveFileGraph::ObjectKind;

namespace {

// Joins several lambdas into one callable for std::visit. Pointers to members of different types
// do not convert into each other, so each field type selects exactly its own lambda, and a new
// type in the layout's Field fails to compile until it gets one.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

const char* primitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::Double:
      return "Double";
    default:
      return "another primitive";
  }
}

std::string describe(const Value& v) {
  switch (v.kind) {
    case ValueKind::Null:
      return "null";
    case ValueKind::Reference:
      return "object " + std::to_string(static_cast<int32_t>(v.bits));
    default: {
      const std::string name = primitiveName(v.type);
      return (name[0] == 'I' || name[0] == 'a' ? "an " : "a ") + name;
    }
  }
}

// Names a value in an error message; the text is only built when an error needs it.
struct What {
  // Lets a call pass a plain literal: going from a literal through string_view to What would take
  // two user-defined conversions, which the language does not do implicitly.
  What(const char* m) : member(m) {}
  What(std::string_view m, std::string_view p = {}) : member(m), part(p) {}
  // With "listSkillData" and "._size" this gives: member "listSkillData"._size.
  std::string text() const { return "member \"" + std::string(member) + "\"" + std::string(part); }
  std::string_view member;
  std::string_view part;
};

// A List<T> as stored: backing array, entry count, change counter.
struct ListParts {
  // Points into the graph; null when the list or its array is null or absent.
  const Object* items = nullptr;
  int32_t size = 0;
  int32_t version = 0;
};

// Walks one finished graph and fills a record from it. It keeps only a reference, so the graph has
// to outlive it.
class Binder {
 public:
  explicit Binder(const SaveFileGraph& graph) : m_graph(graph) {}

  UserLocalData bind() {
    const Object& root = rootObject();
    // Members the file lacks keep the values blank() gives them, so an incomplete file still
    // loads.
    UserLocalData record = UserLocalData::blank();
    const auto names = m_graph.memberNames(root);
    const auto values = m_graph.memberValues(root);
    for (size_t i = 0; i < names.size(); ++i) {
      // Members the record does not know are dropped: the parser has already read them.
      if (const SaveFileLayout::Member* m = layoutMember(names[i], i))
        assign(record, *m, values[i]);
    }
    return record;
  }

 private:
  // The layout's member of that name, trying first the one at the same position (a file the
  // game wrote lists them in layout order).
  static const SaveFileLayout::Member* layoutMember(std::string_view name, size_t position) {
    const auto& members = SaveFileLayout::kMembers;
    // Position is only a shortcut: a file with reordered, missing or additional members falls back
    // to the search by name.
    if (position < members.size() && members[position].name == name) return &members[position];
    return SaveFileLayout::find(name);
  }

  [[noreturn]] static void fail(uint32_t at, const std::string& problem) {
    throw SaveFileError(at, problem);
  }

  const Object& rootObject() const {
    const Object* root = m_graph.find(m_graph.rootId());
    // The root id is not a value in the graph, so the reference check has not covered it. It
    // stands at byte 1, right after the header's type byte.
    if (!root) fail(1, "the root object " + std::to_string(m_graph.rootId()) + " is never defined");
    // The kind is tested as well because a string object keeps its text in name and could read the
    // same as the class name.
    if (root->kind != ObjectKind::Class || root->name != kRecordClass) {
      fail(root->offset,
           "the root object is \"" + std::string(root->name) + "\", not a \"UserLocalData\"");
    }
    return *root;
  }

  static uint64_t primitive(const Value& v, PrimitiveType type, const What& what) {
    // Nothing is widened or converted: an Int32 stored for an Int64 field is an error, not a
    // smaller number.
    if (v.kind != ValueKind::Primitive || v.type != type) {
      fail(v.offset, what.text() + " holds " + describe(v) + ", expected " + primitiveName(type));
    }
    return v.bits;
  }

  static int32_t int32(const Value& v, const What& what) {
    // The bits are zero-extended, so -1 arrives as 0xffffffff; cutting it to 32 bits brings the
    // sign back.
    return static_cast<int32_t>(primitive(v, PrimitiveType::Int32, what));
  }

  // The class object a value refers to, or nullptr for null.
  const Object* object(const Value& v, const What& what) const {
    if (v.kind == ValueKind::Null) return nullptr;
    if (v.kind != ValueKind::Reference) fail(v.offset, what.text() + " holds " + describe(v));
    // Parsing has already failed on any reference without an object, so this finds one. It may be
    // of any kind, which callers check for themselves.
    return m_graph.find(static_cast<int32_t>(v.bits));
  }

  void assign(UserLocalData& record, const SaveFileLayout::Member& m, const Value& v) const {
    const What what(m.name);
    std::visit(
        Overloaded{
            [&](int32_t UserLocalData::*f) { record.*f = int32(v, what); },
            [&](int64_t UserLocalData::*f) {
              record.*f = static_cast<int64_t>(primitive(v, PrimitiveType::Int64, what));
            },
            [&](bool UserLocalData::*f) {
              record.*f = primitive(v, PrimitiveType::Boolean, what) != 0;
            },
            [&](float UserLocalData::*f) {
              // Narrowed first because bit_cast requires both types to have the same size.
              record.*f = std::bit_cast<float>(
                  static_cast<uint32_t>(primitive(v, PrimitiveType::Single, what)));
            },
            [&](double UserLocalData::*f) {
              record.*f = std::bit_cast<double>(primitive(v, PrimitiveType::Double, what));
            },
            [&](std::vector<SkillLevelData> UserLocalData::*) { readSkillList(record, v); },
            [&](std::optional<std::vector<bool>> UserLocalData::*) { readBoolList(record, v); }},
        m.field);
  }

  // On return, size lies between 0 and the array's length, so a size above 0 guarantees that items
  // is not null. Both list readers rely on this when they use items right after their test for
  // size 0. A null list gives zeros and no array.
  ListParts listParts(const Value& v, const What& what) const {
    const Object* list = object(v, what);
    ListParts parts;
    if (!list) return parts;
    if (list->kind != ObjectKind::Class) fail(list->offset, what.text() + " is not a list");
    const Value* items = m_graph.member(*list, kListItems);
    const Value* size = m_graph.member(*list, kListSize);
    const Value* version = m_graph.member(*list, kListVersion);
    if (size) parts.size = int32(*size, {what.member, "._size"});
    if (version) parts.version = int32(*version, {what.member, "._version"});
    // The size can only be negative if the member was present, so the pointer is valid here.
    if (parts.size < 0) fail(size->offset, what.text() + " has a negative _size");
    if (items) parts.items = object(*items, {what.member, "._items"});
    const int64_t length = parts.items ? parts.items->length : 0;
    if (parts.items && (parts.items->kind != ObjectKind::Array || parts.items->rank != 1)) {
      fail(parts.items->offset, what.text() + "._items is not a one-dimensional array");
    }
    // The array may be longer than the list, as spare capacity: 3 entries in 4 slots pass, 5
    // entries in 4 do not.
    if (parts.size > length) {
      fail(list->offset, what.text() + " counts " + std::to_string(parts.size) +
                             " entries but its array has " + std::to_string(length) + " slots");
    }
    return parts;
  }

  void readSkillList(UserLocalData& record, const Value& v) const {
    const ListParts parts = listParts(v, "listSkillData");
    record.listSkillDataVersion = parts.version;
    if (parts.size == 0) return;
    if (parts.items->primitiveElements) {
      fail(parts.items->offset, "listSkillData's array holds primitives, not skill entries");
    }
    // The array's length is only a claim (one null run covers 2^31 slots); its filled slots
    // were each read from the stream, so they bound what is worth reserving.
    if (parts.size > static_cast<int64_t>(parts.items->count)) {
      fail(parts.items->offset, "listSkillData counts " + std::to_string(parts.size) +
                                    " entries but its array holds only " +
                                    std::to_string(parts.items->count));
    }
    record.listSkillData.reserve(static_cast<size_t>(parts.size));
    // Slots come in ascending order with nulls left out, so the list's own size is the next index
    // expected and a gap shows as a mismatch; the list must be empty at the start. For size 3 with
    // slots 0, 2 and 3 filled, the loop stops after one entry and the error names slot 1.
    for (const SaveFileGraph::Slot& slot : m_graph.slots(*parts.items)) {
      // Slots from here on are spare capacity and not part of the list.
      if (slot.index >= parts.size) break;
      if (slot.index != static_cast<int64_t>(record.listSkillData.size())) break;
      record.listSkillData.push_back(skillEntry(slot.value));
    }
    if (record.listSkillData.size() != static_cast<size_t>(parts.size)) {
      fail(parts.items->offset,
           "listSkillData slot " + std::to_string(record.listSkillData.size()) + " is empty");
    }
  }

  SkillLevelData skillEntry(const Value& v) const {
    const Object* entry = object(v, {"listSkillData", " entry"});
    if (!entry || entry->kind != ObjectKind::Class)
      fail(v.offset, "an entry of member \"listSkillData\" is not an object");
    // Supplies the defaults for members an entry lacks; members with other names are skipped.
    SkillLevelData data(SkillType::BallNum);
    const auto names = m_graph.memberNames(*entry);
    const auto values = m_graph.memberValues(*entry);
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == "skillType") {
        data.skillType = skillType(values[i]);
      } else if (names[i] == "skillLevel") {
        data.skillLevel = int32(values[i], "skillLevel");
      } else if (names[i] == "isUnlocked") {
        data.isUnlocked = primitive(values[i], PrimitiveType::Boolean, "isUnlocked") != 0;
      }
    }
    return data;
  }

  // The nested enumeration object with its "value__"; a bare Int32 is taken as well.
  SkillType skillType(const Value& v) const {
    if (v.kind == ValueKind::Primitive) return static_cast<SkillType>(int32(v, "skillType"));
    const Object* value = object(v, "skillType");
    if (!value || value->kind != ObjectKind::Class)
      fail(v.offset, "skillType is not an enumeration value");
    const Value* number = m_graph.member(*value, kEnumValueMember);
    // An enumeration object without its number counts as 0.
    return static_cast<SkillType>(number ? int32(*number, {"skillType", ".value__"}) : 0);
  }

  void readBoolList(UserLocalData& record, const Value& v) const {
    const ListParts parts = listParts(v, "listSkillUnlocked");
    record.listSkillUnlockedVersion = parts.version;
    // A null list leaves the optional as blank() made it, while an empty list sets it to an empty
    // vector, so the two are handled apart.
    if (v.kind == ValueKind::Null) return;
    std::vector<bool>& flags = record.listSkillUnlocked.emplace();
    if (parts.size == 0) return;
    if (!parts.items->primitiveElements || parts.items->elementType != PrimitiveType::Boolean) {
      fail(parts.items->offset, "listSkillUnlocked's array does not hold Booleans");
    }
    flags.reserve(static_cast<size_t>(parts.size));
    for (int32_t i = 0; i < parts.size; ++i)
      flags.push_back(parts.items->raw[static_cast<size_t>(i)] != 0);
  }

  const SaveFileGraph& m_graph;
};

}  // namespace

UserLocalData SaveFileReader::read(std::span<const uint8_t> bytes) {
  // The graph's names and raw elements point into bytes, which must stay in place until bind() has
  // copied what it needs into the record.
  const SaveFileGraph graph = SaveFileGraph::parse(bytes);
  return Binder(graph).bind();
}
