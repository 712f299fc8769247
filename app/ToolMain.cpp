#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "app/FormatCommand.h"
#include "app/LevelCommand.h"
#include "app/MatchCommand.h"
#include "app/ReplayCommand.h"
#include "app/SaveCommand.h"
#include "platform/core/SafeFileWriter.h"

// Each command takes the arguments after its own name and returns the exit status.
struct ToolCommand {
  const char* name;
  const char* usage;
  int (*run)(std::span<char*> args);
};

// Commands are listed here as they are added (keep this line: new entries go above it).
constexpr ToolCommand kCommands[] = {
    {"format", "format NUMBER [--long]", runFormatCommand},
    {"level", "level show IMAGE [--level N] (level --help for more)", runLevelCommand},
    {"match", "match INPUT PATTERN | match --batch", runMatchCommand},
    {"save", "save show FILE | save new FILE | save set FILE key=value...", runSaveCommand},
    {"replay", "replay show FILE | replay verify FILE", runReplayCommand},
    {nullptr, nullptr, nullptr},
};

namespace {
void printUsage(std::FILE* out) {
  std::fputs("usage: brickwave-tool COMMAND [ARGS...]\n\ncommands:\n", out);
  for (const ToolCommand& c : kCommands) {
    if (c.name) std::fprintf(out, "  %s\n", c.usage);
  }
}
}  // namespace

int main(int argc, char** argv) {
  // From the first line on: a write past a file-size limit must fail as a write, never end
  // the program before it can say so or save.
  SafeFileWriter::ignoreFileSizeSignal();
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    printUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  const std::string_view name = argv[1];
  for (const ToolCommand& c : kCommands) {
    if (c.name && name == c.name) return c.run(std::span<char*>(argv + 2, argc - 2));
  }
  std::fprintf(stderr, "brickwave-tool: unknown command \"%s\"\n", argv[1]);
  printUsage(stderr);
  return 2;
}
