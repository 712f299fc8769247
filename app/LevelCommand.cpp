/*
 * Turns the command's words into ShowOptions, loads the image they name and prints a table of its
 * blocks with a total of their hit points. Parsing helpers report bad input by throwing
 * std::invalid_argument from any depth, and runLevelCommand turns that into a message with the
 * usage text. Parsing is complete before the image is opened, so bad arguments are reported first.
 */
#include "app/LevelCommand.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "record/LargeNumber.h"
#include "record/LevelImage.h"

namespace {

constexpr const char* kUsage =
    "usage: brickwave-tool level show IMAGE [--level N] [--base-hp B] [--templates T]\n"
    "                                 [--unbreakable K,K...] [--hp-x M] [--giant-x M]\n"
    "  --level N        level index the hit points count with (default 0)\n"
    "  --base-hp B      hit points of a 1x1 block per level number (default 5)\n"
    "  --templates T    number of block kinds the red channel may name (default 5)\n"
    "  --unbreakable K  kinds that have no hit points (default 4)\n"
    "  --hp-x M         \"Blocks HP x\" challenge multiplier (default 1)\n"
    "  --giant-x M      \"Giant Blocks HP x\" challenge multiplier (default 1)\n";

// The defaults are also written out in kUsage, so change both together. An empty image means none
// was given.
struct ShowOptions {
  std::string image;
  int level = 0;
  int baseHP = 5;
  int templates = 5;
  std::set<int> unbreakable = {4};
  int hpMultiplier = 1;
  int giantMultiplier = 1;
};

// Accepts text only when all of it is one number: from_chars stops at the first character it can't
// use, so "12x" is caught by the end test. Empty text and values too large for int come back as an
// error code.
int parseInt(std::string_view option, std::string_view text, int min) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min) {
    throw std::invalid_argument(
        fmt::format("{} needs a whole number of at least {}, not \"{}\"", option, min, text));
  }
  return value;
}

// "4,7" gives {4, 7} and a repeated kind counts once. A trailing comma is accepted because the
// rest is then empty, while "4,,7" is refused for its empty middle item. Empty text gives an empty
// set, so no kind is unbreakable.
std::set<int> parseKinds(std::string_view text) {
  std::set<int> kinds;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    kinds.insert(parseInt("--unbreakable", text.substr(0, comma), 0));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return kinds;
}

// An option given twice keeps its last value. --unbreakable replaces the default set instead of
// adding to it, so "--unbreakable 2" makes kind 4 breakable.
void applyOption(ShowOptions& o, std::string_view name, std::string_view value) {
  if (name == "--level") {
    o.level = parseInt(name, value, 0);
  } else if (name == "--base-hp") {
    o.baseHP = parseInt(name, value, 0);
  } else if (name == "--templates") {
    o.templates = parseInt(name, value, 1);
  } else if (name == "--unbreakable") {
    o.unbreakable = parseKinds(value);
  } else if (name == "--hp-x") {
    o.hpMultiplier = parseInt(name, value, 1);
  } else if (name == "--giant-x") {
    o.giantMultiplier = parseInt(name, value, 1);
  } else {
    throw std::invalid_argument(fmt::format("unknown option \"{}\"", name));
  }
}

ShowOptions parseShow(std::span<char*> args) {
  ShowOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!arg.starts_with("--")) {
      if (!o.image.empty()) throw std::invalid_argument(fmt::format("unexpected \"{}\"", arg));
      o.image = arg;
      continue;
    }
    // The next word is taken as the value whatever it looks like, so "--level --base-hp" fails in
    // parseInt. This test must come before args[++i], which would otherwise read past the end.
    if (i + 1 == args.size()) throw std::invalid_argument(fmt::format("{} needs a value", arg));
    applyOption(o, arg, args[++i]);
  }
  if (o.image.empty()) throw std::invalid_argument("needs an IMAGE");
  return o;
}

// Adds the block's hit points to total as a side effect; unbreakable kinds add nothing. The sum
// uses the full value, not the shortened text.
std::string hitPointText(const ShowOptions& o, const LevelImage::Block& b, double& total) {
  if (o.unbreakable.contains(b.kind)) return "unbreakable";
  const double hp =
      LevelImage::hitPoints(o.level, o.baseHP, b.xs, b.ys, o.hpMultiplier, o.giantMultiplier);
  total += hp;
  return LargeNumber::ToShortString(hp);
}

void show(const ShowOptions& o) {
  const LevelImage image = LevelImage::load(o.image);
  const auto blocks = image.blocks(o.templates);
  // Shows the level index beside the number that levelToCalculateHp makes of it.
  std::printf("%s: %dx%d pixels, %zu blocks; level index %d counts as %d, base hp %d\n",
              o.image.c_str(), image.width(), image.height(), blocks.size(), o.level,
              LevelImage::levelToCalculateHp(o.level), o.baseHP);
  std::printf("%4s %4s %5s %8s %7s  %s\n", "x", "y", "kind", "size", "spin/s", "hp");
  double total = 0;
  for (const LevelImage::Block& b : blocks) {
    const std::string size = fmt::format("{}x{}", b.xs, b.ys);
    std::printf("%4d %4d %5d %8s %7g  %s\n", b.x, b.y, b.kind, size.c_str(), b.rotSpeed,
                hitPointText(o, b, total).c_str());
  }
  std::printf("total hp of breakable blocks: %s\n", LargeNumber::ToShortString(total).c_str());
}

}  // namespace

int runLevelCommand(std::span<char*> args) {
  // Missing arguments are an error, so the usage text goes to stderr with status 2; a request for
  // help prints it to stdout with status 0.
  if (args.empty() || std::string_view(args[0]) == "--help") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (std::string_view(args[0]) != "show") {
    std::fprintf(stderr, "level: unknown subcommand \"%s\"\n%s", args[0], kUsage);
    return 2;
  }
  // Declared outside the two try blocks, which are kept apart so that bad arguments return 2 with
  // the usage text and a failure while showing returns 1 without it.
  ShowOptions options;
  try {
    options = parseShow(args.subspan(1));
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "level show: %s\n%s", e.what(), kUsage);
    return 2;
  }
  try {
    show(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "level show: %s\n", e.what());
    return 1;
  }
  return 0;
}
