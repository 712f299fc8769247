#pragma once
#include <stdexcept>

// A command line the program cannot act on (a folder it cannot make, say): main prints the
// message and exits 2, as for an option it does not know.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
