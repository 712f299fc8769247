/*
 * Implements the Value operations that depend on which variant alternative is held: naming,
 * printing, comparing and reporting a failed cast. Text() presents owned and borrowed strings as
 * one view, so equality does not tell them apart.
 */
#include "bus/Value.h"

#include <fmt/format.h>

namespace Relay {

std::string_view Value::TypeName() const {
  // Indexed by alternative, so the order must follow Data; owned and borrowed text share a name.
  static constexpr std::string_view kNames[] = {"none",   "bool",   "int",   "float",
                                                "double", "string", "string"};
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
        } else if constexpr (std::is_same_v<V, std::string> ||
                             std::is_same_v<V, std::string_view>) {
          return std::string(v);
        } else {
          return fmt::format("{}", v);
        }
      },
      m_data);
}

std::optional<std::string_view> Value::Text() const {
  if (const auto* s = std::get_if<std::string>(&m_data)) return *s;
  if (const auto* v = std::get_if<std::string_view>(&m_data)) return *v;
  return std::nullopt;
}

bool Value::operator==(const Value& other) const {
  const std::optional<std::string_view> mine = Text();
  // The variants compare alternative first, then value: int 1 differs from float 1, and two empty
  // Values are equal.
  if (!mine) return m_data == other.m_data;
  return mine == other.Text();
}

void Value::failCast(std::string_view expected) const {
  if (!HasValue()) throw InvalidCastError("cannot pass no value as " + std::string(expected));
  throw InvalidCastError("cannot pass a value of type " + std::string(TypeName()) + " as " +
                         std::string(expected));
}

}  // namespace Relay
