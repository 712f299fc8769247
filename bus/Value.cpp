#include "bus/Value.h"

#include <fmt/format.h>

namespace Relay {

std::string_view Value::TypeName() const {
  static constexpr std::string_view kNames[] = {"none", "bool", "int", "float", "double", "string"};
  return kNames[m_data.index()];
}

std::string Value::ToString() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else {
          return fmt::format("{}", v);
        }
      },
      m_data);
}

void Value::failCast(std::string_view expected) const {
  if (!HasValue()) throw InvalidCastError("cannot pass no value as " + std::string(expected));
  throw InvalidCastError("cannot pass a value of type " + std::string(TypeName()) + " as " +
                         std::string(expected));
}

}  // namespace Relay
