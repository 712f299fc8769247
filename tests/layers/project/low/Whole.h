#pragma once
#include <string>

// Includes what it uses: compiles alone.
struct Whole {
  std::string name;
};
