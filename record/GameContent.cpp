/*
 * Turns the game.json document and the level images it names into a GameContent, or throws at the
 * first field that breaks a rule. load reads the text and hands it to parse, which walks the
 * document from the top; small readers fetch a member, check its type and range and return it or a
 * default. A ContentField travels down with them and grows by a name or index at each step, so
 * that a failure names its exact place. Block kinds are read before stages, because each level's
 * image is checked against them. shared keeps one loaded copy for the whole program.
 */
#include "record/GameContent.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/ContentFolder.h"
#include "platform/core/JsonGuard.h"
#include "platform/core/LinkRule.h"
#include "record/ContentField.h"
#include "record/LevelImage.h"

using nlohmann::json;

namespace {
constexpr const char* kFileName = "game.json";

// An absent member gives def as it stands, without the range check. The code after fail relies on
// it not returning: v is used right below.
float readFloat(const json& obj, const char* name, float def, float lo, float hi,
                const ContentField& w) {
  const json* v = ContentField::member(obj, name);
  if (!v) return def;
  if (!v->is_number()) (w / name).fail("must be a number");
  // Checked as a double: a value beyond float range must be refused, not converted.
  const double f = v->get<double>();
  // Written as a negated in-range test so that a NaN, which fails both comparisons, is refused
  // too.
  if (!(f >= lo && f <= hi)) (w / name).fail(fmt::format("is {}, expected {} to {}", f, lo, hi));
  return static_cast<float>(f);
}

bool readBool(const json& obj, const char* name, bool def, const ContentField& w) {
  const json* v = ContentField::member(obj, name);
  if (!v) return def;
  if (!v->is_boolean()) (w / name).fail("must be true or false");
  return v->get<bool>();
}

std::string readString(const json& obj, const char* name, const ContentField& w) {
  const json* v = ContentField::member(obj, name);
  // The type is tested before get, which throws nlohmann's own exception, without the field's
  // path, on a value that is not a string.
  if (!v || !v->is_string() || v->get<std::string>().empty())
    (w / name).fail("is missing or not a non-empty string");
  return v->get<std::string>();
}

bool onLoopback(const std::string& s) {
  for (const std::string_view host : {"http://127.0.0.1", "http://localhost"}) {
    // The host must end here, at a port or at a path, so a longer name that only begins with
    // localhost does not count as loopback.
    if (s.starts_with(host) &&
        (s.size() == host.size() || s[host.size()] == ':' || s[host.size()] == '/'))
      return true;
  }
  return false;
}

// Links are opened outside the game: a link loads only when the opener will open it.
std::string readLink(const json& obj, const char* name, const ContentField& w) {
  const std::string s = readString(obj, name, w);
  if (const auto why = LinkRule::refusal(s)) {
    (w / name).fail(
        fmt::format("is {}, which the link opener refuses: {}", JsonGuard::excerpt(s), *why));
  }
  return s;
}

// An optional link: empty when the key is absent.
std::string readOptionalLink(const json& obj, const char* name, const ContentField& w) {
  return ContentField::member(obj, name) ? readLink(obj, name, w) : std::string();
}

// The configuration is only fetched, never opened: an https: address by the links' rule, or
// the same on this machine's loopback over plain http:, where a local server may stand in for
// the real one ("http://localhost:1@elsewhere" names another host, and is refused).
std::string readFetchAddress(const json& obj, const char* name, const ContentField& w) {
  if (!ContentField::member(obj, name)) return {};
  const std::string s = readString(obj, name, w);
  const std::string asHttps = onLoopback(s) ? "https://" + s.substr(7) : s;
  if (LinkRule::refusal(asHttps))
    (w / name).fail(
        fmt::format("is {}, expected an https: address without spaces (or http: on the loopback)",
                    JsonGuard::excerpt(s)));
  return s;
}

// The result refers into obj, so the document must outlive it; parse keeps doc until it returns.
const json& readArray(const json& obj, const char* name, const ContentField& w) {
  const json* v = ContentField::member(obj, name);
  if (!v || !v->is_array() || v->empty()) (w / name).fail("is missing or not a non-empty array");
  return *v;
}

std::vector<float> readNumbers(const json& obj, const char* name, size_t n, double lo, double hi,
                               const ContentField& w) {
  const json& a = readArray(obj, name, w);
  const std::string expected = fmt::format("must hold {} numbers from {} to {}", n, lo, hi);
  if (a.size() != n) (w / name).fail(expected);
  std::vector<float> out;
  for (const json& x : a) {
    if (!x.is_number()) (w / name).fail(expected);
    const double d = x.get<double>();
    if (!(d >= lo && d <= hi)) (w / name).fail(fmt::format("{}, not {}", expected, d));
    out.push_back(static_cast<float>(d));
  }
  return out;
}

// The position of the text in names becomes the enum value, so names must follow the order of the
// enum's values from 0: "Diamond" is second in the bonus list and gives 1.
template <class E>
E readEnum(const json& obj, const char* name, std::initializer_list<const char*> names,
           const ContentField& w) {
  const std::string s = readString(obj, name, w);
  int i = 0;
  for (const char* n : names) {
    if (s == n) return static_cast<E>(i);
    ++i;
  }
  (w / name).fail(fmt::format("is {}, not one of the known names", JsonGuard::excerpt(s)));
}

BlockKind readBlock(const json& b, const ContentField& w) {
  if (!b.is_object()) w.fail("must be an object");
  BlockKind k;
  k.name = readString(b, "name", w);
  k.breakable = readBool(b, "breakable", true, w);
  k.round = readBool(b, "round", false, w);
  const std::vector<float> c = readNumbers(b, "color", 3, 0, 1, w);
  k.color = Color(c[0], c[1], c[2], 1);
  k.destroyParticleIndex = w.readInt(b, "destroyParticleIndex", 0, 0, 15);
  return k;
}

// Both names are required, as readEnum has no default; challengeValue falls back to 2 and
// bonusValue to 0.
Challenge readChallenge(const json& c, const ContentField& w) {
  if (!c.is_object()) w.fail("must be an object");
  const auto type = readEnum<ChallengeType>(
      c, "challengeType", {"BlockHPMultiplier", "GiantBlockMultiplier", "BlockMoveSpeedMultiplier"},
      w);
  const float value = readFloat(c, "challengeValue", 2, 1, 100, w);
  const auto bonus = readEnum<BonusItem>(
      c, "bonusType", {"Gold", "Diamond", "MoreGold", "ShootBall", "MoreShootBall", "TripleBall"},
      w);
  const int bonusValue = w.readInt(c, "bonusValue", 0, 0, 1'000'000'000);
  return {type, value, bonus, bonusValue};
}

// Level images come from the content folder only: no absolute paths, no "..", and no
// control characters (a NUL would cut the name short when the file is opened).
bool insideFolder(const std::string& relative) {
  for (const char ch : relative) {
    // Read as unsigned so that bytes of UTF-8 letters, negative where char is signed, are not
    // taken for control characters.
    if (static_cast<unsigned char>(ch) < 0x20) return false;
  }
  const std::filesystem::path p(relative);
  // A root name alone, such as a Windows drive without a slash, is not absolute but still leaves
  // the folder.
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    // Whole path parts are compared: "a/../b.png" is refused, "a..b.png" is not.
    if (part == "..") return false;
  }
  return true;
}

LevelContent readLevel(const json& l, const ContentField& w, const std::string& dir,
                       const std::vector<BlockKind>& kinds) {
  if (!l.is_object()) w.fail("must be an object");
  LevelContent c;
  c.image = readString(l, "image", w);
  if (!insideFolder(c.image))
    (w / "image").fail("must be a relative path inside the content folder");
  c.balSpeed = readFloat(l, "balSpeed", LevelDefaults::kBalSpeed, 0.5f, 30, w);
  c.baseHP = w.readInt(l, "baseHP", LevelDefaults::kBaseHP, 0, 1'000'000);
  c.obstacleDropCooldown =
      readFloat(l, "obstacleDropCooldown", LevelDefaults::kObstacleDropCooldown, 0.05f, 600, w);
  c.pushBackItemChance =
      w.readInt(l, "pushBackItemChance", LevelDefaults::kPushBackItemChance, 0, 1000);
  c.help.padScale = readFloat(l, "padScale", 1, 1, 3, w);
  c.help.hitPointFactor = readFloat(l, "hitPointFactor", 1, 0.01f, 10, w);
  c.help.stepIntervalFactor = readFloat(l, "stepIntervalFactor", 1, 0.1f, 10, w);
  if (const json* list = ContentField::member(l, "challenges")) {
    if (!list->is_array()) (w / "challenges").fail("must be an array");
    for (size_t i = 0; i < list->size(); ++i)
      c.challenges.push_back(readChallenge((*list)[i], (w / "challenges").at(i)));
  }
  // Decoding every block checks that each visible pixel names a block kind.
  std::vector<LevelImage::Block> blocks;
  try {
    // The path is joined only after insideFolder has accepted it. The picture is shared, so copies
    // of a LevelContent point to one decoded image.
    c.picture = std::make_shared<const LevelImage>(LevelImage::load(dir + "/" + c.image));
    blocks = c.picture->blocks(static_cast<int>(kinds.size()));
  } catch (const std::runtime_error& e) {
    // Adds the document and the level's place in it, which LevelImage does not know, and changes
    // the type to the ContentError that load promises.
    throw ContentError(fmt::format("{} (level image of {}): {}", w.file(), w.path(), e.what()));
  }
  // A level is won by clearing its breakable blocks; without any it could not be played.
  const bool winnable = std::any_of(blocks.begin(), blocks.end(), [&](const LevelImage::Block& b) {
    // blocks() has checked each kind against kinds.size(), so the index is in range.
    return kinds[static_cast<size_t>(b.kind)].breakable;
  });
  if (!winnable) (w / "image").fail("names an image without a breakable block");
  return c;
}

}  // namespace

GameContent GameContent::load(const std::string& dir) {
  const std::string file = dir + "/" + kFileName;
  return parse(ContentField::readFile(file), file, dir);
}

GameContent GameContent::parse(const std::string& text, const std::string& file,
                               const std::string& dir) {
  const json doc = ContentField::parseDocument(text, file);
  const ContentField root{file, ""};
  GameContent g;
  // Without a grid block the defaults in the header stay. With one, startPos is required and
  // padding is not.
  if (const json* grid = ContentField::member(doc, "grid")) {
    g.padding = readFloat(*grid, "padding", g.padding, 0.01f, 10, root / "grid");
    const std::vector<float> p = readNumbers(*grid, "startPos", 2, -100, 100, root / "grid");
    g.startPos = {p[0], p[1], 0};
  }
  if (const json* links = ContentField::member(doc, "links")) {
    const ContentField w = root / "links";
    g.crossLink = readLink(*links, "crossApp", w);
    g.gameLink = readOptionalLink(*links, "game", w);
    g.firstAppLink = readOptionalLink(*links, "firstApp", w);
    g.secondAppLink = readOptionalLink(*links, "secondApp", w);
    g.crossConfigUrl = readFetchAddress(*links, "crossConfig", w);
  }
  const json& blocks = readArray(doc, "blocks", root);
  for (size_t i = 0; i < blocks.size(); ++i)
    g.blocks.push_back(readBlock(blocks[i], (root / "blocks").at(i)));
  const json& stages = readArray(doc, "stages", root);
  // Declared outside the stage loop so the comparison carries from the last level of one stage to
  // the first of the next. The lowest scale readLevel accepts is 1, so the very first level
  // passes.
  float padScaleBefore = 1;
  for (size_t s = 0; s < stages.size(); ++s) {
    const ContentField ws = (root / "stages").at(s);
    if (!stages[s].is_object()) ws.fail("must be an object");
    StageContent stage;
    stage.name = readString(stages[s], "name", ws);
    if (const json* look = ContentField::member(stages[s], "look")) {
      if (!look->is_object()) (ws / "look").fail("must be an object");
      const std::vector<float> bg = readNumbers(*look, "background", 3, 0, 1, ws / "look");
      stage.look.background = Color(bg[0], bg[1], bg[2], 1);
      stage.look.hueShift = readFloat(*look, "hueShift", 0, -360, 360, ws / "look");
    }
    const json& levels = readArray(stages[s], "levels", ws);
    for (size_t l = 0; l < levels.size(); ++l) {
      const ContentField wl = (ws / "levels").at(l);
      stage.levels.push_back(readLevel(levels[l], wl, dir, g.blocks));
      // A level that leaves padScale out reads as 1: after a level with 1.5 it is refused, so a
      // widened pad must be restated in the levels that follow.
      const float padScale = stage.levels.back().help.padScale;
      if (padScale < padScaleBefore)
        (wl / "padScale")
            .fail(fmt::format("is {}, below the level before ({}): the pad would narrow", padScale,
                              padScaleBefore));
      padScaleBefore = padScale;
    }
    g.stages.push_back(std::move(stage));
  }
  return g;
}

const GameContent& GameContent::shared() {
  // The first call loads and may throw; then nothing is stored and the next call tries again.
  // After success the content stays until the program ends, and concurrent first calls wait for
  // one load.
  static const GameContent content = load(ContentFolder::path());
  return content;
}

int GameContent::levelCount() const {
  int n = 0;
  for (const StageContent& s : stages) n += static_cast<int>(s.levels.size());
  return n;
}
