/*
 * Keeps the table through which handles find live objects and notice freed ones. Construction
 * reuses the most recently freed slot or appends one, and destruction retires the slot's
 * generation.
 */
#include "platform/core/Object.h"

#include <vector>

namespace {
using Slot = Object::Slot;

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null handle
  std::vector<uint32_t> free;
  uint32_t live = 0;
  uint64_t created = 0;
  uint64_t shape = 0;
};

Table& table() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    // push_back may move the storage, so the copies that resolve() reads are refreshed here.
    s_slots = t.slots.data();
    s_slotCount = static_cast<uint32_t>(t.slots.size());
  }
  t.slots[slot].object = this;
  m_handle = {slot, t.slots[slot].generation};
  ++t.live;
  ++t.created;
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[m_handle.slot];
  s.object = nullptr;
  // Handle {5, 1} stops matching at generation 2, even after another object takes slot 5.
  ++s.generation;
  t.free.push_back(m_handle.slot);
  --t.live;
}

uint32_t Object::liveCount() {
  return table().live;
}

uint64_t Object::createdCount() {
  return table().created;
}

uint64_t Object::shapeVersion() {
  return table().shape;
}

void Object::noteShapeChange() {
  ++table().shape;
}
