/*
 * Turns the bytes of a stream into a graph whose objects can be looked up by id. A parser fills
 * four flat vectors (objects, names, values, filled slots), then the ids are indexed, and only
 * then are references checked, because the check goes through find(). Objects hold ranges into the
 * shared vectors, which the accessors hand out as spans, so those vectors must not change after
 * parsing.
 */
#include "record/SaveFileGraph.h"

#include <algorithm>
#include <string>

#include "record/SaveFileCursor.h"
#include "record/SaveFileGraphParser.h"

namespace {

[[noreturn]] void failTwice(const SaveFileGraph::Object& object) {
  SaveFileCursor::fail(object.offset,
                       "object id " + std::to_string(object.id) + " is defined twice");
}

void checkReference(const SaveFileGraph& graph, const SaveFileGraph::Value& v) {
  if (v.kind == SaveFileGraph::ValueKind::Reference && !graph.find(static_cast<int32_t>(v.bits))) {
    SaveFileCursor::fail(v.offset, "object " + std::to_string(static_cast<int32_t>(v.bits)) +
                                       " is referred to but never defined");
  }
}

}  // namespace

SaveFileGraph SaveFileGraph::parse(std::span<const uint8_t> bytes) {
  SaveFileGraph graph;
  // Room for a stream shaped like the game's, so that a load does not keep regrowing; each
  // share stays well under what the bytes could hold.
  graph.m_objects.reserve(bytes.size() / 32);
  graph.m_values.reserve(bytes.size() / 12);
  graph.m_names.reserve(bytes.size() / 24);
  graph.m_slots.reserve(bytes.size() / 64);
  Parser(bytes, graph).run();
  graph.indexObjects();
  graph.checkReferences();
  return graph;
}

// Writers number objects 1, 2, 3...: then a table indexed by id beats searching; other
// numberings get a sorted list.
void SaveFileGraph::indexObjects() {
  if (m_objects.empty()) return;
  const auto [low, high] =
      std::minmax_element(m_objects.begin(), m_objects.end(),
                          [](const Object& a, const Object& b) { return a.id < b.id; });
  // Taken in 64 bits, as ids at both ends of the int32 range would overflow. With 10 objects the
  // table may span up to 4 * 10 + 16 = 56 ids; ids 1 to 57 with gaps already go to the sorted
  // list, which keeps the table's size in proportion to the object count.
  const int64_t span = static_cast<int64_t>(high->id) - low->id + 1;
  if (span <= 4 * static_cast<int64_t>(m_objects.size()) + 16) {
    indexDensely(low->id, static_cast<size_t>(span));
  } else {
    indexSorted();
  }
}

void SaveFileGraph::indexDensely(int32_t first, size_t span) {
  m_denseFirst = first;
  m_dense.assign(span, kNoObject);
  for (uint32_t i = 0; i < m_objects.size(); ++i) {
    const Object& object = m_objects[i];
    uint32_t& slot = m_dense[static_cast<size_t>(int64_t{object.id} - first)];
    // A taken slot means an earlier object has this id; the error points at the later one.
    if (slot != kNoObject) failTwice(object);
    slot = i;
  }
}

void SaveFileGraph::indexSorted() {
  m_byId.reserve(m_objects.size());
  for (uint32_t i = 0; i < m_objects.size(); ++i) {
    m_byId.emplace_back(m_objects[i].id, i);
  }
  // Pairs sort by id, then by object index, so equal ids become neighbours and the later object is
  // the one reported.
  std::sort(m_byId.begin(), m_byId.end());
  for (size_t i = 1; i < m_byId.size(); ++i) {
    if (m_byId[i].first == m_byId[i - 1].first) failTwice(m_objects[m_byId[i].second]);
  }
}

void SaveFileGraph::checkReferences() const {
  // References are stored in two places, class members and array slots, so both vectors are
  // walked.
  for (const Value& v : m_values) checkReference(*this, v);
  for (const Slot& s : m_slots) checkReference(*this, s.value);
}

const SaveFileGraph::Object* SaveFileGraph::find(int32_t id) const {
  // Exactly one index is filled when there are objects. With none, both are empty and the search
  // below ends in nullptr.
  if (!m_dense.empty()) {
    const int64_t slot = static_cast<int64_t>(id) - m_denseFirst;
    if (slot < 0 || slot >= static_cast<int64_t>(m_dense.size())) return nullptr;
    const uint32_t index = m_dense[static_cast<size_t>(slot)];
    return index == kNoObject ? nullptr : &m_objects[index];
  }
  // Index 0 makes this the smallest possible pair for the id, so lower_bound cannot land past its
  // entry.
  const auto it =
      std::lower_bound(m_byId.begin(), m_byId.end(), std::pair<int32_t, uint32_t>(id, 0));
  if (it == m_byId.end() || it->first != id) return nullptr;
  return &m_objects[it->second];
}

std::span<const std::string_view> SaveFileGraph::memberNames(const Object& object) const {
  // For strings and arrays the name range means nothing, so they yield an empty span.
  if (object.kind != ObjectKind::Class) return {};
  return std::span(m_names).subspan(object.namesFirst, object.count);
}

std::span<const SaveFileGraph::Value> SaveFileGraph::memberValues(const Object& object) const {
  if (object.kind != ObjectKind::Class) return {};
  return std::span(m_values).subspan(object.first, object.count);
}

const SaveFileGraph::Value* SaveFileGraph::member(const Object& object,
                                                  std::string_view name) const {
  const auto names = memberNames(object);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &memberValues(object)[i];
  }
  return nullptr;
}

std::span<const SaveFileGraph::Slot> SaveFileGraph::slots(const Object& object) const {
  // Primitive elements stay in raw and have no slots.
  if (object.kind != ObjectKind::Array || object.primitiveElements) return {};
  return std::span(m_slots).subspan(object.first, object.count);
}
