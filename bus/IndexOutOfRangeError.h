#pragma once
#include <stdexcept>
#include <string>

namespace Relay {

// A character class in a topic pattern with no element after it to restrict.
class IndexOutOfRangeError : public std::out_of_range {
 public:
  explicit IndexOutOfRangeError(const std::string& what) : std::out_of_range(what) {}
};

}  // namespace Relay
