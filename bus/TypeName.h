#pragma once
#include <string>
#include <string_view>

namespace Relay {

class Value;

// The name of a handler's parameter type as record texts show it: "int", "bool",
// "float", "double", "string", "Value", and an enumeration's qualified name.
template <class T>
[[nodiscard]] constexpr std::string_view TypeName() {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    return "string";
  } else if constexpr (std::is_same_v<T, Value>) {
    return "Value";
  } else {
    // The compiler spells T inside the signature as "[with T = name; ...]" (GCC) or
    // "[T = name]" (Clang).
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr size_t start = signature.find("T = ") + 4;
    constexpr size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
  }
}

}  // namespace Relay
