#pragma once
#include <stdexcept>
#include <string>

namespace Relay {

// A character class in a topic pattern that the matcher does not support: a range
// other than 0-9, 1-9, A-Z and a-z, or ranges that do not follow each other directly.
class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace Relay
