#pragma once
#include <stdexcept>
#include <string>

// A replay file that cannot be used: not a replay, another format version, cut short, damaged
// or holding something the format does not allow. The message says which, for the player.
class ReplayFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
