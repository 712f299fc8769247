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
  // The live object behind h, or nullptr once it has been freed.
  [[nodiscard]] static Object* resolve(Handle h);
  [[nodiscard]] static uint32_t liveCount();

 private:
  Handle m_handle;
};
