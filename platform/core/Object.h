#pragma once
#include <cstdint>

// A slot and a generation in the live-object table. Slot 0 is never used, so a
// default Handle is null.
struct Handle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
};

// Base of everything a Ref<T> can point at (scene objects and components).
// Construction takes a slot in the live-object table; destruction frees it and
// bumps its generation, so every Handle to it resolves to null from then on.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] Handle handle() const { return m_handle; }
  // The live object behind h, or nullptr once it has been freed. Inline: every Ref read
  // comes through here.
  [[nodiscard]] static Object* resolve(Handle h) {
    if (h.slot >= s_slotCount) return nullptr;
    const Slot& s = s_slots[h.slot];
    return s.generation == h.generation ? s.object : nullptr;
  }
  [[nodiscard]] static uint32_t liveCount();
  // Objects constructed so far: with liveCount, tells whether a stretch of frames made or
  // freed any, which the live count alone cannot when it did both.
  [[nodiscard]] static uint64_t createdCount();
  // A number that changes whenever a scene object is activated or deactivated or moved in
  // its hierarchy (a fresh object without components or children aside), a component is
  // enabled or disabled, or a component with a kind is made or freed: what a cache of the
  // UI's shape can key on. The calls that change these tell it.
  [[nodiscard]] static uint64_t shapeVersion();
  static void noteShapeChange();

  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;  // never 0, so the null handle matches no slot
  };

 private:
  // The table's storage as resolve() reads it; empty until the first object exists.
  static inline const Slot* s_slots = nullptr;
  static inline uint32_t s_slotCount = 0;

  Handle m_handle;
};
