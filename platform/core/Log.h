#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

// The engine's debug log. Lines go to standard error unless a sink is installed
// (tests capture lines; headless runs may silence them).
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void write(std::string_view line);
  template <class... Args>
  static void info(fmt::format_string<Args...> f, Args&&... args) {
    write(fmt::format(f, std::forward<Args>(args)...));
  }
  // Installs a sink and returns the previous one; an empty sink restores stderr.
  static Sink setSink(Sink sink);
};
