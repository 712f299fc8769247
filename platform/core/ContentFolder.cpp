/*
 * Keeps the content path in one string, set from the environment on first use; references from
 * path() see later setPath() calls.
 */
#include "platform/core/ContentFolder.h"

#include <cstdlib>

namespace {
std::string initialPath() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("BRICKWAVE_CONTENT"); env && *env) return env;
  return std::string(BRICKWAVE_SOURCE_DIR) + "/content";
}

std::string& current() {
  static std::string p = initialPath();
  return p;
}
}  // namespace

const std::string& ContentFolder::path() {
  return current();
}

void ContentFolder::setPath(std::string dir) {
  current() = std::move(dir);
}

std::string ContentFolder::file(const std::string& relative) {
  return current() + "/" + relative;
}
