#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

// Weak handle to a scene object or component: copying is free, and it reads as
// null once the object has been freed (at the end of the frame it was destroyed in).
// Hold a Ref, never a raw pointer, for anything that may outlive an object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                               // NOLINT
  Ref(T* p) : m_handle(p ? p->handle() : Handle{}) {}  // NOLINT
  Ref(T& p) : m_handle(p.handle()) {}                  // NOLINT
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : m_handle(o.handle()) {}  // NOLINT

  [[nodiscard]] T* get() const { return static_cast<T*>(Object::resolve(m_handle)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  [[nodiscard]] Handle handle() const { return m_handle; }
  bool operator==(const Ref& o) const { return m_handle == o.m_handle; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  Handle m_handle;
};
