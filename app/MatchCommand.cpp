/*
 * Matches an input against a pattern, either for one pair from the arguments or for each line of
 * standard input. Both ways go through matchResult, which turns the matcher's two error exceptions
 * into result text, so a malformed pattern does not end a batch. Results and their errors go to
 * stdout, complaints about the arguments to stderr.
 */
#include "app/MatchCommand.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "bus/IndexOutOfRangeError.h"
#include "bus/MiniRegex.h"
#include "bus/NotImplementedError.h"

namespace {

constexpr const char* kUsage =
    "usage: brickwave-tool match INPUT PATTERN\n"
    "       brickwave-tool match --batch   (INPUT<TAB>PATTERN lines on standard input)\n";

// The result line for one pair; failed is set for an error result.
std::string_view matchResult(std::string_view input, std::string_view pattern, bool& failed) {
  try {
    return Relay::MiniRegex::IsMatch(input, pattern) ? "true" : "false";
  } catch (const Relay::IndexOutOfRangeError&) {
    failed = true;
    return "error: index out of range";
  } catch (const Relay::NotImplementedError&) {
    failed = true;
    return "error: not implemented";
  }
}

// Each input line gives one output line, even without a tab, so the two can be paired by position.
// failed is only ever set, so one error decides the exit status.
int runBatch() {
  bool failed = false;
  std::string line;
  for (int number = 1; std::getline(std::cin, line); ++number) {
    // Lines ending in CR LF would otherwise leave the CR in the pattern.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the first tab separates; later ones belong to the pattern.
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      std::printf("error: line %d has no tab between input and pattern\n", number);
      failed = true;
      continue;
    }
    const std::string_view text(line);
    const std::string_view result = matchResult(text.substr(0, tab), text.substr(tab + 1), failed);
    // A string_view need not end in a null character, so its length is passed along.
    std::printf("%.*s\n", static_cast<int>(result.size()), result.data());
  }
  return failed ? 1 : 0;
}

}  // namespace

int runMatchCommand(std::span<char*> args) {
  if (args.size() == 1 &&
      (std::string_view(args[0]) == "--help" || std::string_view(args[0]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Batch mode needs --batch alone; with a second word it is an ordinary INPUT.
  if (args.size() == 1 && std::string_view(args[0]) == "--batch") return runBatch();
  if (args.size() != 2) {
    std::fprintf(stderr, "match: needs INPUT and PATTERN (quote an empty text as \"\")\n%s",
                 kUsage);
    return 2;
  }
  bool failed = false;
  const std::string_view result = matchResult(args[0], args[1], failed);
  std::printf("%.*s\n", static_cast<int>(result.size()), result.data());
  return failed ? 1 : 0;
}
