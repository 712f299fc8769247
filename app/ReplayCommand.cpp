/*
 * Handles the two replay subcommands of the tool. One loads a file and prints its header,
 * attempts, event counts and checks without running the game; the other hands the path to a
 * headless game run and returns that run's status. Both report a file that cannot be used by
 * throwing, and the entry point turns that into a message on stderr and status 1.
 */
#include "app/ReplayCommand.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/ReplayPlayer.h"
#include "record/ContentFingerprint.h"
#include "record/ReplayFile.h"
#include "record/ReplayTape.h"

namespace {
constexpr const char* kUsage =
    "usage: brickwave-tool replay show FILE\n"
    "       brickwave-tool replay verify FILE\n";

// The names double as keys of the counts in printEvents, so two kinds given the same name would be
// added together. The "?" after the switch catches a value outside the enum.
const char* kindName(ReplayEventKind k) {
  switch (k) {
    case ReplayEventKind::FrameSeconds:
      return "frame lengths";
    case ReplayEventKind::PointerDown:
      return "pointer down";
    case ReplayEventKind::PointerUp:
      return "pointer up";
    case ReplayEventKind::PointerMove:
      return "pointer moves";
    case ReplayEventKind::Key:
      return "keys";
    case ReplayEventKind::Focus:
      return "focus";
    case ReplayEventKind::Pause:
      return "pause";
    case ReplayEventKind::ScreenSize:
      return "screen sizes";
    case ReplayEventKind::Clock:
      return "clock readings";
    case ReplayEventKind::Network:
      return "network questions";
    case ReplayEventKind::AdResult:
      return "video results";
    case ReplayEventKind::WebResponse:
      return "web responses";
    case ReplayEventKind::FilePicked:
      return "files picked";
    case ReplayEventKind::FileOffered:
      return "files offered";
    case ReplayEventKind::PointerLeave:
      return "pointer leaves";
  }
  return "?";
}

void printAttempts(const ReplayFile& f) {
  for (size_t i = 0; i < f.attempts.size(); ++i) {
    const ReplayAttempt& a = f.attempts[i];
    // With exceptions turned off, a line that is not JSON gives a discarded value. That is no
    // object, so field() answers "?" for it instead of ending the listing.
    const nlohmann::json report = nlohmann::json::parse(a.report, nullptr, false);
    const auto field = [&report](const char* key) {
      if (!report.is_object() || !report.contains(key)) return std::string("?");
      // Strings are printed without quotes; other values, such as a numeric level, as their JSON
      // text.
      return report[key].is_string() ? report[key].get<std::string>() : report[key].dump();
    };
    std::printf("attempt %zu: level %s, %s, %u frames, frames %u to %u%s\n", i + 1,
                field("level").c_str(), field("outcome").c_str(), a.frames, a.endFrame - a.frames,
                a.endFrame, i + 1 == f.attempts.size() ? " (this file's)" : "");
  }
}

void printEvents(const ReplayFile& f) {
  std::map<std::string, size_t> counts;
  // The three tapes are counted into one map, which also sorts the output by name rather than by
  // time.
  for (const std::vector<uint8_t>* tape : {&f.input, &f.clock, &f.services}) {
    ReplayTapeReader reader("", *tape, f.endFrame());
    while (!reader.atEnd()) ++counts[kindName(reader.next().kind)];
  }
  std::printf("events:");
  // The first entry follows a space and the later ones a comma, as in "events: focus 1, keys 3".
  const char* sep = " ";
  for (const auto& [name, n] : counts) {
    std::printf("%s%s %zu", sep, name.c_str(), n);
    sep = ", ";
  }
  std::printf("%s\n", counts.empty() ? " none" : "");
}

int show(const std::string& path) {
  const ReplayFile f = ReplayPlayer::load(path);
  std::printf("replay format %u, build %s, content %s\n", ReplayFile::kVersion, f.build.c_str(),
              ContentFingerprint::text(f.content).c_str());
  // The string built for the bot's name lives until the whole printf call is over, so its c_str()
  // stays valid while it is printed.
  std::printf("run: seed %llu, screen %ux%u, first scene %s, ads %s, %s%s\n",
              static_cast<unsigned long long>(f.seed), f.width, f.height, f.firstScene.c_str(),
              f.ads.c_str(), f.bot.empty() ? "played by a person" : ("bot " + f.bot).c_str(),
              f.drawn ? ", drawn" : "");
  std::printf("start files:");
  for (const ReplayStartFile& s : f.files)
    std::printf(" %s (%zu bytes)", s.name.c_str(), s.bytes.size());
  std::printf("%s\n", f.files.empty() ? " none" : "");
  printAttempts(f);
  // The seconds assume 60 frames each and ignore the taped frame lengths: 5400 frames print as
  // 90.0 s.
  std::printf("frames: %u (%.1f s at 60 per second)\n", f.endFrame(), f.endFrame() / 60.0);
  printEvents(f);
  std::printf("checks: %zu, one every %u frames; final record %zu bytes\n", f.checks.size(),
              ReplayFile::kCheckEvery, f.finalRecord.size());
  return 0;
}

int verify(const std::string& path) {
  AppOptions options;
  // Headless also makes ReplaySession::replaying skip the trial run it starts for a file from
  // another build.
  options.headless = true;
  options.replayFile = path;
  return GameApp(options).run();
}
}  // namespace

int runReplayCommand(std::span<char*> args) {
  // The size is tested first, so args[0] is not touched when there are no arguments.
  if (args.size() != 2 ||
      (std::string_view(args[0]) != "show" && std::string_view(args[0]) != "verify")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    return std::string_view(args[0]) == "show" ? show(args[1]) : verify(args[1]);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "brickwave-tool: %s: %s\n", args[1], e.what());
    return 1;
  }
}
