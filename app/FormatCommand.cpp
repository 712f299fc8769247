/*
 * Reads the arguments in one pass, parses the number and prints it through LargeNumber, with
 * results on standard output and errors with the usage on standard error.
 */
#include "app/FormatCommand.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "record/LargeNumber.h"

namespace {

constexpr const char* kUsage = "usage: brickwave-tool format NUMBER [--long]\n";

// The whole text must be used, so "12k" gives nothing. from_chars ignores the locale: the decimal
// sign is a point.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int runFormatCommand(std::span<char*> args) {
  // Tested for presence, not value, so 0 is a valid NUMBER and a second one is refused.
  std::optional<double> number;
  bool longText = false;
  for (std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--long") {
      longText = true;
    } else if (number) {
      // data() can be printed with %s since each view covers a whole null-terminated argument.
      std::fprintf(stderr, "format: unexpected argument \"%s\"\n%s", arg.data(), kUsage);
      return 2;
    } else if (!(number = parseNumber(arg))) {
      std::fprintf(stderr, "format: \"%s\" is not a number (write it like 1234.5 or 2.5e9)\n%s",
                   arg.data(), kUsage);
      return 2;
    }
  }
  if (!number) {
    std::fprintf(stderr, "format: needs a NUMBER\n%s", kUsage);
    return 2;
  }
  const std::string text =
      longText ? LargeNumber::ToString(*number) : LargeNumber::ToShortString(*number);
  std::printf("%s\n", text.c_str());
  return 0;
}
