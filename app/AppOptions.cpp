/*
 * Turns the command line into an AppOptions value or a one-line error. The parser walks the
 * arguments once from left to right and writes into a set of defaults; the first bad argument ends
 * the walk, so no half-filled options reach the caller. Values are checked here, before any window
 * or file is opened. The scene and ads checks use the names and the parser of the code that later
 * acts on them, and firstScene() fills in the default start scene once headless is known.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/services/StandInAdService.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/LoadingSceneBuilder.h"
#include "scenes/LogoSceneBuilder.h"
#include "scenes/MenuSceneBuilder.h"

namespace {
// Accepts the text only if the number uses all of it: for "12x" from_chars stops at the x, end is
// not the end of the text, and the result is false. Empty text, a leading space or plus sign, and
// a value too big for T fail too. After a false return out may still have been written, as with
// "12x", so callers must not use it.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The stand-in service's own reading of the mode, so the option check and the service agree.
bool validAdsMode(std::string_view m) {
  // Only invalid_argument counts as "not a mode"; another exception leaves this function and
  // parse().
  try {
    (void)StandInAdService::parseMode(m);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}
// The match is exact and case counts, so "menu" is not "Menu". The names come from the scene
// builders, so a renamed scene is accepted here at once, but the error text in parse() and the
// usage text spell the names out.
bool validScene(std::string_view name) {
  for (const char* s : {LogoSceneBuilder::kSceneName, MenuSceneBuilder::kSceneName,
                        LoadingSceneBuilder::kSceneName, GameSceneBuilder::kSceneName}) {
    if (name == s) return true;
  }
  return false;
}

}  // namespace

// A scene asked for by name wins over the headless default. The choice is made here and not in
// parse() because GameApp can still turn headless on after parsing, when it finds no display.
std::string AppOptions::firstScene() const {
  if (!scene.empty()) return scene;
  return headless ? GameSceneBuilder::kSceneName : LogoSceneBuilder::kSceneName;
}

// The defaults and limits in this text are typed in, not taken from the constants, so a change to
// the fields in AppOptions.h (540, 960, 60, 120 to 4096) has to be made here too.
const char* AppOptions::usage() {
  return "usage: brickwave [OPTIONS]\n"
         "\n"
         "  --headless          no window and no audio; fixed 1/60 s frames\n"
         "  --autoplay          the built-in player bot plays\n"
         "  --levels N          with --autoplay: stop after N level attempts\n"
         "  --frames N          stop after N frames\n"
         "  --seed S            seed of the game's random source (default 1)\n"
         "  --data-dir DIR      folder for the save file and analytics\n"
         "                      (default $XDG_DATA_HOME/brickwave or ~/.local/share/brickwave)\n"
         "  --screenshots DIR   render offscreen and write PNG frames into DIR\n"
         "  --every K           with --screenshots: one PNG every K frames (default 60)\n"
         "  --width W           screen width in pixels, 120 to 4096 (default 540)\n"
         "  --height H          screen height in pixels, 120 to 4096 (default 960)\n"
         "  --report FILE       append one JSON line per finished level attempt\n"
         "  --sound-log FILE    write one line per sound started: the frame and the\n"
         "                      sound's name, e.g. \"120 GET_ITEM\" (the file is replaced)\n"
         "  --ads MODE          rewarded videos: ready, unavailable, fail, skip or\n"
         "                      finish-after-S (finish after S seconds, 0 to 600);\n"
         "                      default ready\n"
         "  --scene NAME        start in the scene NAME: Logo, Menu, Loading or MainGame\n"
         "                      (default: Logo in a window, MainGame headless)\n"
         "  --from-menu         start in the menu (--scene Menu); with --autoplay the bot\n"
         "                      collects the daily reward and presses play\n"
         "  --bot MODE          with --autoplay: perfect (default) steers to where each ball\n"
         "                      lands; human plays as a new player: looks about 12 times a\n"
         "                      second, reacts 0.25 s late, misses by up to about 10 px and\n"
         "                      foresees no wall bounce; skilled reacts 0.15 s late, misses\n"
         "                      by a little and foresees one wall bounce (both seeded by\n"
         "                      --seed)\n"
         "  --replay FILE       play a recorded attempt back (a file from the data folder's\n"
         "                      replays/): in a window (Space pauses, Right steps a frame,\n"
         "                      1 2 4 set the speed, Esc ends) or with --headless; the run\n"
         "                      takes the recorded options and checks it ends as recorded\n"
         "  --check-invariants  soak run: check the game's invariants every frame\n"
         "  --showcase          open the engine showcase instead of the game\n"
         "  --full-field        a stress field instead of the game: 100 balls always in\n"
         "                      flight over 400 blocks (plays in its own data folder)\n"
         "  --fps-log FILE      write frame times to FILE, one line a second: frames, FPS,\n"
         "                      mean and worst frame and engine time in ms\n"
         "  --help              this text\n";
}

AppOptions::Result AppOptions::parse(std::span<char*> args) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Takes the next argument as the current option's value and moves i past it, so the loop does
    // not read it again as an option. It is taken whatever it looks like: "--report --headless"
    // names a file called "--headless". With no argument left it returns false and i stays.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--check-invariants") {
      o.checkInvariants = true;
    } else if (a == "--showcase") {
      o.showcase = true;
    } else if (a == "--help" || a == "-h") {
      // Does not end the loop, so a bad argument after --help still gives an error instead of the
      // help text.
      o.help = true;
    } else if (a == "--width" || a == "--height") {
      int n = 0;
      // The order of the tests matters: v is set only if value() succeeds and n counts only if
      // parseNumber() does. Both limits are allowed values, so 120 and 4096 pass while 119 and
      // 4097 fail.
      if (!value(v) || !parseNumber(v, n) || n < kMinSide || n > kMaxSide) {
        return {std::nullopt, std::string(a) + " needs a number of pixels from " +
                                  std::to_string(kMinSide) + " to " + std::to_string(kMaxSide)};
      }
      (a == "--width" ? o.width : o.height) = n;
    } else if (a == "--frames" || a == "--levels" || a == "--every") {
      int n = 0;
      // --every starts at 1 because the screenshot hook divides the frame number by it and 0 would
      // be a division by zero. For --frames and --levels 0 is allowed and means no limit.
      if (!value(v) || !parseNumber(v, n) || n < (a == "--every" ? 1 : 0)) {
        return {std::nullopt, std::string(a) + " needs a whole number"};
      }
      (a == "--frames" ? o.frames : a == "--levels" ? o.levels : o.every) = n;
    } else if (a == "--scene" || a == "--from-menu") {
      // --from-menu takes no value, so value() must run for --scene alone or the next option would
      // be swallowed.
      if (a == "--scene" && (!value(v) || !validScene(v))) {
        return {std::nullopt, "--scene needs Logo, Menu, Loading or MainGame"};
      }
      const std::string_view name = a == "--scene" ? v : MenuSceneBuilder::kSceneName;
      // Asking twice for the same scene is fine, as in "--from-menu --scene Menu"; two different
      // ones are refused in either order. For the other options that take a value the last one
      // given wins.
      if (!o.scene.empty() && o.scene != name) {
        return {std::nullopt, "the run starts in one scene: \"" + o.scene + "\" and \"" +
                                  std::string(name) + "\" were both asked for"};
      }
      o.scene = name;
    } else if (a == "--seed") {
      // The seed is unsigned 64-bit, so "-1" is refused and 0 is a valid seed.
      if (!value(v) || !parseNumber(v, o.seed))
        return {std::nullopt, "--seed needs a whole number"};
    } else if (a == "--full-field") {
      o.fullField = true;
    } else if (a == "--fps-log") {
      if (!value(v) || v.empty()) return {std::nullopt, "--fps-log needs a path"};
      o.fpsLog = v;
    } else if (a == "--data-dir" || a == "--screenshots" || a == "--report") {
      if (!value(v) || v.empty()) return {std::nullopt, std::string(a) + " needs a path"};
      (a == "--data-dir" ? o.dataDir : a == "--screenshots" ? o.screenshotDir : o.reportFile) = v;
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return {std::nullopt, "--replay needs a replay file"};
      o.replayFile = v;
    } else if (a == "--sound-log") {
      if (!value(v) || v.empty()) return {std::nullopt, "--sound-log needs a path"};
      o.soundLogFile = v;
    } else if (a == "--bot") {
      if (!value(v) || (v != "human" && v != "skilled" && v != "perfect"))
        return {std::nullopt, "--bot needs human, skilled or perfect"};
      // The words of the command line differ from the enum: "human" is NewPlayer. The test above
      // has let just three words through, so the last branch can only be "perfect".
      o.bot = v == "human"     ? BotModel::NewPlayer
              : v == "skilled" ? BotModel::Skilled
                               : BotModel::Perfect;
    } else if (a == "--ads") {
      if (!value(v) || !validAdsMode(v)) {
        return {std::nullopt,
                "--ads needs ready, unavailable, fail, skip or finish-after-S (S from 0 to " +
                    std::to_string(static_cast<int>(StandInAdService::kMaxFinishSeconds)) +
                    " seconds)"};
      }
      // Kept as text; the services get the same string when they are installed and read the mode
      // from it themselves.
      o.ads = v;
    } else {
      return {std::nullopt, "unknown option \"" + std::string(a) + "\""};
    }
  }
  return {o, {}};
}
