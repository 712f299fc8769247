#pragma once
#include <stdexcept>
#include <string>

namespace Relay {

// A message argument that cannot be handed to a handler's parameter: a value of
// another type, or no value where a number or flag is expected.
class InvalidCastError : public std::runtime_error {
 public:
  explicit InvalidCastError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Relay
