/*
 * Turns the progress document into a SkillContent and stops at the first field that breaks a rule.
 * load() reads the text and hands it to parse(), which builds the price rows first, then the
 * counters, the unlock rules and the features. The order matters: a rule's threshold is checked
 * against the level cap of a row already read, and the closing reachability check needs both rows
 * and rules. A ContentField carries the path of the current field down through the helpers, so
 * each failure names its place.
 */
#include "record/SkillContent.h"

#include <array>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/ContentFolder.h"
#include "platform/core/JsonGuard.h"
#include "record/ContentField.h"
#include "record/GameContent.h"
#include "record/UserLocalData.h"

using nlohmann::json;

namespace {
constexpr size_t kMaxLevels = 1000;
constexpr double kMaxPrice = 1e300;
constexpr int kMaxIntPrice = 1'000'000'000;

const json& object(const json& obj, const char* name, const ContentField& w) {
  auto it = obj.find(name);
  // The helpers rely on fail() not returning: the line after it dereferences the iterator, which
  // may be end().
  if (it == obj.end() || !it->is_object()) (w / name).fail("is missing or not an object");
  return *it;
}

const json& array(const json& obj, const char* name, const ContentField& w) {
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_array() || it->empty())
    (w / name).fail("is missing or not a non-empty array");
  if (it->size() > kMaxLevels)
    (w / name).fail(fmt::format("holds more than {} entries", kMaxLevels));
  return *it;
}

double readPrice(const json& obj, const char* name, const ContentField& w) {
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_number()) (w / name).fail("is missing or not a number");
  const double v = it->get<double>();
  // The range is tested in negated form so that a NaN, which fails both comparisons, is refused as
  // well.
  if (!(v > 0 && v <= kMaxPrice)) (w / name).fail(fmt::format("is {}, expected above 0", v));
  return v;
}

// A name's position in the array becomes the enum value, so the array must list the names in
// enumerator order, starting at 0 and without gaps.
template <class E, size_t N>
E readEnum(const json& obj, const char* name, const std::array<std::string_view, N>& names,
           const ContentField& w) {
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_string()) (w / name).fail("is missing or not a name");
  const std::string s = it->get<std::string>();
  for (size_t i = 0; i < N; ++i) {
    if (s == names[i]) return static_cast<E>(i);
  }
  (w / name).fail(fmt::format("is {}, not one of the known names", JsonGuard::excerpt(s)));
}

// Must stay in the order of SkillUnlockConditionType, because readEnum() casts the index:
// "GoldNum" stands at 2, which is GoldNum's value.
constexpr std::array<std::string_view, 4> kConditionNames = {"GameLevel", "SkillLevel", "GoldNum",
                                                             "VipTime"};

std::vector<double> readDoublePrices(const json& obj, const ContentField& w) {
  const json& list = array(obj, "moneyCost", w);
  std::vector<double> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const ContentField wi = (w / "moneyCost").at(i);
    if (!list[i].is_number()) wi.fail("must be a number");
    const double v = list[i].get<double>();
    if (!(v > 0 && v <= kMaxPrice)) wi.fail(fmt::format("is {}, expected above 0", v));
    out.push_back(v);
  }
  return out;
}

std::vector<int> readIntPrices(const json& obj, const char* name, const ContentField& w) {
  const json& list = array(obj, name, w);
  std::vector<int> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const ContentField wi = (w / name).at(i);
    if (!list[i].is_number_integer()) wi.fail("must be a whole number");
    const int64_t v = list[i].get<int64_t>();
    // An unsigned number too large for int64_t has turned negative in the conversion above, so the
    // lower bound refuses it. The upper bound keeps the cast to int from overflowing.
    if (v < 1 || v > kMaxIntPrice) wi.fail(fmt::format("is {}, expected 1 to {}", v, kMaxIntPrice));
    out.push_back(static_cast<int>(v));
  }
  return out;
}

// Defaults for every row's overdrive offer; a row may override each of them.
SkillRowContent readOverdrive(const json& doc, const ContentField& root) {
  const ContentField w = root / "overdrive";
  const json& o = object(doc, "overdrive", root);
  SkillRowContent d;
  // The numbers after the key are the value for an absent key, the minimum and the maximum, so a
  // document without maxOverdrive gives 0 overdrive levels.
  d.maxOverdrive = w.readInt(o, "maxOverdrive", 0, 0, static_cast<int>(kMaxLevels));
  d.goldOverdriveCost = readPrice(o, "goldOverdriveCost", w);
  d.diamondOverdriveCost = readPrice(o, "diamondOverdriveCost", w);
  return d;
}

SkillRowContent readRow(const json& r, SkillType type, const SkillRowContent& defaults,
                        const ContentField& w) {
  if (!r.is_object()) w.fail("must be an object");
  // Starting from a copy of the defaults lets a row leave out any overdrive key. moneyCost has no
  // default and must be in every row. With 20 prices, a default maxOverdrive of 5 and no override,
  // the row's levelCap() is 25.
  SkillRowContent row = defaults;
  row.skillType = type;
  row.moneyCost = readDoublePrices(r, w);
  row.maxOverdrive =
      w.readInt(r, "maxOverdrive", defaults.maxOverdrive, 0, static_cast<int>(kMaxLevels));
  if (r.contains("goldOverdriveCost")) row.goldOverdriveCost = readPrice(r, "goldOverdriveCost", w);
  if (r.contains("diamondOverdriveCost"))
    row.diamondOverdriveCost = readPrice(r, "diamondOverdriveCost", w);
  return row;
}

std::vector<SkillRowContent> readSkills(const json& doc, const ContentField& root) {
  const SkillRowContent defaults = readOverdrive(doc, root);
  const ContentField w = root / "skills";
  const json& skills = object(doc, "skills", root);
  // Unknown names are looked for before any row is read, so a misspelt skill is reported under the
  // name as written and not as a missing skill.
  for (const auto& [name, value] : skills.items()) {
    bool known = false;
    for (std::string_view n : kSkillTypeNames) known = known || n == name;
    if (!known) (w / name).fail("is not a skill name");
  }
  std::vector<SkillRowContent> rows;
  // Rows follow kSkillTypeNames, not the order in the document, so that a SkillType's value is the
  // index of its row. row() and readRule() both depend on this.
  for (size_t i = 0; i < kSkillTypeNames.size(); ++i) {
    const std::string name(kSkillTypeNames[i]);
    auto it = skills.find(name);
    if (it == skills.end()) (w / name).fail("is missing: every skill needs a price row");
    rows.push_back(readRow(*it, static_cast<SkillType>(i), defaults, w / name));
  }
  return rows;
}

UnlockRuleContent readRule(const json& r, const std::vector<SkillRowContent>& rows,
                           const ContentField& w) {
  if (!r.is_object()) w.fail("must be an object");
  UnlockRuleContent rule;
  rule.skillType = readEnum<SkillType>(r, "skillType", kSkillTypeNames, w);
  rule.conditionType = readEnum<SkillUnlockConditionType>(r, "conditionType", kConditionNames, w);
  if (rule.conditionType != SkillUnlockConditionType::SkillLevel)
    (w / "conditionType").fail("never fires: only SkillLevel rules are evaluated");
  // readEnum() returned one of the thirteen skills and readSkills() made a row for each, so the
  // index is in range. A threshold above the cap could never be met: with a cap of 25, a
  // conditionValue of 26 is refused.
  const int cap = rows[static_cast<size_t>(rule.skillType)].levelCap();
  // The -1 lies outside the allowed range of 1 to cap, so it can only mean that the key was
  // absent.
  rule.conditionValue = w.readInt(r, "conditionValue", -1, 1, cap);
  if (rule.conditionValue < 0) (w / "conditionValue").fail("is missing");
  rule.skillToUnlock = readEnum<SkillType>(r, "skillToUnlock", kSkillTypeNames, w);
  if (rule.skillToUnlock == rule.skillType)
    (w / "skillToUnlock").fail("is the skill the rule watches, which is already unlocked then");
  return rule;
}

FeatureContent readFeature(const json& f, const ContentField& w) {
  if (!f.is_object()) w.fail("must be an object");
  FeatureContent c;
  auto name = f.find("name");
  if (name == f.end() || !name->is_string() || name->get<std::string>().empty())
    (w / "name").fail("is missing or not a non-empty string");
  c.name = name->get<std::string>();
  auto color = f.find("color");
  if (color == f.end() || !color->is_array() || color->size() != 3)
    (w / "color").fail("must hold 3 numbers from 0 to 1");
  float rgb[3];
  for (size_t i = 0; i < 3; ++i) {
    const json& v = (*color)[i];
    // The range is tested on the float that is stored, so 1.00000001 rounds to 1 and passes.
    if (!v.is_number() || !(v.get<float>() >= 0 && v.get<float>() <= 1))
      (w / "color").fail("must hold 3 numbers from 0 to 1");
    rgb[i] = v.get<float>();
  }
  c.color = Color(rgb[0], rgb[1], rgb[2], 1);
  return c;
}

// Skills that start locked and that no chain of rules can unlock stay locked for good.
void checkReachable(const SkillContent& c, const ContentField& root) {
  const std::vector<bool> reachable = c.reachableSkills();
  std::string missing;
  for (size_t i = 0; i < reachable.size(); ++i) {
    if (!reachable[i]) missing += (missing.empty() ? "" : ", ") + std::string(kSkillTypeNames[i]);
  }
  if (!missing.empty())
    (root / "unlockRules").fail("leaves these skills locked for good: " + missing);
}

}  // namespace

SkillContent SkillContent::load(const std::string& dir) {
  const std::string file = dir + "/" + kFileName;
  return parse(ContentField::readFile(file), file);
}

SkillContent SkillContent::parse(const std::string& text, const std::string& file) {
  const json doc = ContentField::parseDocument(text, file);
  const ContentField root{file, ""};
  SkillContent c;
  c.skills = readSkills(doc, root);
  const json& counters = object(doc, "counters", root);
  c.enduranceCost = readIntPrices(counters, "endurance", root / "counters");
  c.energyCost = readIntPrices(counters, "energy", root / "counters");
  c.speedCost = readIntPrices(counters, "speed", root / "counters");
  const json& rules = array(doc, "unlockRules", root);
  for (size_t i = 0; i < rules.size(); ++i)
    c.unlockRules.push_back(readRule(rules[i], c.skills, (root / "unlockRules").at(i)));
  const json& features = array(doc, "features", root);
  if (features.size() != kFeatureCount)
    (root / "features").fail(fmt::format("must hold {} features", kFeatureCount));
  for (size_t i = 0; i < features.size(); ++i)
    c.features.push_back(readFeature(features[i], (root / "features").at(i)));
  checkReachable(c, root);
  return c;
}

const SkillContent& SkillContent::shared() {
  // Initialised by the first call, even when several threads arrive together. If load() throws,
  // nothing is kept and the next call tries again.
  static const SkillContent content = load(ContentFolder::path());
  return content;
}

const SkillRowContent& SkillContent::row(SkillType pSkillType) const {
  // at() throws std::out_of_range for a type without a row. A negative value becomes a huge index
  // in the cast and ends the same way.
  return skills.at(static_cast<size_t>(pSkillType));
}

std::vector<bool> SkillContent::reachableSkills() const {
  std::vector<bool> reachable(kSkillTypeNames.size(), false);
  const UserLocalData fresh;
  // The starting set comes from a fresh record's own unlocked flags, so a change to the skills a
  // new player begins with carries over to this check.
  for (const SkillLevelData& d : fresh.listSkillData) {
    const auto i = static_cast<size_t>(d.skillType);
    if (d.isUnlocked && i < reachable.size()) reachable[i] = true;
  }
  // Each pass unlocks at least one more skill or ends, so at most one pass per skill.
  for (bool grew = true; grew;) {
    grew = false;
    // Rules may stand in any order, which is why one pass is not enough. If CloneNum unlocks
    // BallDamage is listed before BallNum unlocks CloneNum, the first pass reaches CloneNum, the
    // second BallDamage, and the third finds nothing new and ends the loop.
    for (const UnlockRuleContent& r : unlockRules) {
      const auto from = static_cast<size_t>(r.skillType);
      const auto to = static_cast<size_t>(r.skillToUnlock);
      // parse() already refuses rules that fail the first or last test. They matter for content
      // put together another way, since the members are public.
      const bool fires = r.conditionType == SkillUnlockConditionType::SkillLevel &&
                         reachable[from] && r.conditionValue <= row(r.skillType).levelCap();
      if (fires && !reachable[to]) reachable[to] = grew = true;
    }
  }
  return reachable;
}
