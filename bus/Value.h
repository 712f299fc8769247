#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "bus/InvalidCastError.h"
#include "bus/TypeName.h"

namespace Relay {

// One message argument: nothing, or a bool, int, float, double or string.
// Enumerations travel as their int value, so a handler may take either the enum or int.
// Small and copyable; only strings past the short-string size touch the heap. A publish
// lends its string arguments (Borrow) instead of copying them; any copy of a Value owns
// its text, so a kept Value never points into a finished publish.
class Value {
 public:
  Value() = default;
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, Value>) Value(T&& v)  // NOLINT
      : m_data(store(std::forward<T>(v))) {}
  Value(const Value& other) : m_data(owned(other.m_data)) {}
  Value(Value&& other) noexcept : m_data(owned(std::move(other.m_data))) {}
  Value& operator=(const Value& other) {
    if (this != &other) m_data = owned(other.m_data);
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) m_data = owned(std::move(other.m_data));
    return *this;
  }
  ~Value() = default;
  // A string argument that points at text the caller keeps alive while the Value lives.
  [[nodiscard]] static Value Borrow(std::string_view text) { return Value(Lent{}, text); }

  [[nodiscard]] bool HasValue() const { return !std::holds_alternative<std::monostate>(m_data); }
  template <class T>
  [[nodiscard]] bool Is() const {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
      return Text().has_value();
    } else {
      return std::holds_alternative<Stored<T>>(m_data);
    }
  }
  // "none", "bool", "int", "float", "double" or "string".
  [[nodiscard]] std::string_view TypeName() const;
  // The value as text: "" for none, "true"/"false", numbers in their shortest form.
  [[nodiscard]] std::string ToString() const;

  // The value as the handler parameter type T. A Value parameter takes anything; a
  // string parameter takes a string or none (as ""); a number, flag or enum needs a
  // value of exactly that type. Throws InvalidCastError otherwise.
  template <class T>
  [[nodiscard]] T As() const;

  bool operator==(const Value& other) const;

 private:
  struct Lent {};
  Value(Lent /*unused*/, std::string_view text) : m_data(text) {}
  // A borrowed text is the last alternative; only Borrow makes one.
  using Data =
      std::variant<std::monostate, bool, int, float, double, std::string, std::string_view>;
  template <class T>
  using Stored = std::conditional_t<std::is_enum_v<T>, int, T>;

  template <class T>
  static Data store(T&& v) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_enum_v<D>) {
      static_assert(sizeof(D) <= sizeof(int), "message enums must fit in an int");
      return static_cast<int>(v);
    } else if constexpr (std::is_convertible_v<T, std::string_view> &&
                         !std::is_same_v<D, std::nullptr_t>) {
      return std::string(std::string_view(v));
    } else {
      static_assert(std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                        std::is_same_v<D, double>,
                    "message arguments are bool, int, float, double, strings or enums");
      return v;
    }
  }
  [[noreturn]] void failCast(std::string_view expected) const;
  // The text of a string value, owned or borrowed; none for any other value.
  [[nodiscard]] std::optional<std::string_view> Text() const;
  template <class D>
  static Data owned(D&& data) {
    if (const auto* view = std::get_if<std::string_view>(&data)) return std::string(*view);
    return std::forward<D>(data);
  }

  Data m_data;
};

// The argument list of one message, in call order.
using Args = std::span<const Value>;

template <class T>
T Value::As() const {
  if constexpr (std::is_same_v<T, Value>) {
    return *this;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    if (const auto* s = std::get_if<std::string>(&m_data)) return T(*s);
    if (const auto* v = std::get_if<std::string_view>(&m_data)) return T(*v);
    if (!HasValue()) return {};
    failCast(Relay::TypeName<T>());
  } else {
    if (const auto* v = std::get_if<Stored<T>>(&m_data)) return static_cast<T>(*v);
    failCast(Relay::TypeName<T>());
  }
}

}  // namespace Relay
