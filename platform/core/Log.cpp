/*
 * Passes each line to the installed sink, or to standard error.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
Log::Sink& sink() {
  static Log::Sink s;
  return s;
}
}  // namespace

void Log::write(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  // The explicit length matters because a string_view need not be null-terminated.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Log::Sink Log::setSink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}
