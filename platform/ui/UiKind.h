#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// The kinds the UI walk looks for on every object it passes (Component::kind): a byte
// compare per component instead of a cast.
namespace UiKind {
inline constexpr std::uint8_t kRect = 1;
inline constexpr std::uint8_t kSelectable = 2;
inline constexpr std::uint8_t kPointerTarget = 3;
inline constexpr std::uint8_t kCanvas = 4;
inline constexpr std::uint8_t kGraphic = 5;
inline constexpr std::uint8_t kGroup = 6;

// The first component of that kind on o, or null; T is the class that sets the kind.
template <class T>
[[nodiscard]] T* find(const SceneObject& o, std::uint8_t kind) {
  for (const auto& c : o.components()) {
    if (c->kind() == kind) return static_cast<T*>(c.get());
  }
  return nullptr;
}
}  // namespace UiKind
