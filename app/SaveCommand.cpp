/*
 * Shows, creates and edits save files from the command line. runSaveCommand() checks the verb and
 * the argument count, then show() prints a loaded record as JSON, "new" saves a default one, and
 * set() applies key=value arguments to a record in memory. SaveFileLayout's member table drives
 * both printing and setting, with a visitor choosing the code by each member's type. Exit status 0
 * means done, 1 a missing file or a SaveFileError, and 2 wrong usage or a refused value.
 */
#include "app/SaveCommand.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/SaveValueRules.h"
#include "record/GameContent.h"
#include "record/RecordLimits.h"
#include "record/SaveFile.h"
#include "record/SaveFileError.h"
#include "record/SaveFileLayout.h"
#include "record/UserLocalData.h"

namespace {

constexpr const char* kUsage =
    "usage: brickwave-tool save show FILE\n"
    "       brickwave-tool save new FILE\n"
    "       brickwave-tool save set FILE key=value...   (e.g. gold=1e6 currentLevel=12\n"
    "                                                     skill.BallNum.level=3 "
    "skill.BallNum.unlocked=true)\n";

// Joins several lambdas into one visitor for std::visit. An exact parameter type wins over a
// generic auto one, so the auto lambda serves as the default case.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A bad key=value argument; its message names the argument.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The float as its shortest text reads, so 0.35f shows as 0.35 and not 0.3499999940395355.
double shortestDouble(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, which strtod needs, hence the string cut at result.ptr.
  return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

nlohmann::ordered_json skillsJson(const std::vector<SkillLevelData>& list) {
  nlohmann::ordered_json skills = nlohmann::ordered_json::array();
  for (const SkillLevelData& s : list) {
    // The skill is written as its number, not the name that "save set" takes.
    skills.push_back({{"skillType", static_cast<int32_t>(s.skillType)},
                      {"skillLevel", s.skillLevel},
                      {"isUnlocked", s.isUnlocked}});
  }
  return skills;
}

template <class T>
T parseNumber(std::string_view text, std::string_view argument) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end has to be checked: "12x"
  // reads as 12 and is refused here. "1e6" passes for a floating-point member but not for an
  // integer one, and 3000000000 is out of range for int32_t.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw UsageError(
        "\"" + std::string(argument) + "\": \"" + std::string(text) + "\" is not " +
        (std::is_floating_point_v<T> ? "a number" : "a whole number in this member's range"));
  }
  return value;
}

bool parseBool(std::string_view text, std::string_view argument) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw UsageError("\"" + std::string(argument) + "\": write true or false");
}

SkillType parseSkill(std::string_view name, std::string_view argument) {
  for (size_t i = 0; i < kSkillTypeNames.size(); ++i) {
    // The position in kSkillTypeNames is the enum value, so the names must stay in the enum's
    // order.
    if (kSkillTypeNames[i] == name) return static_cast<SkillType>(i);
  }
  std::string known;
  for (std::string_view n : kSkillTypeNames) known += " " + std::string(n);
  throw UsageError("\"" + std::string(argument) + "\": no skill \"" + std::string(name) +
                   "\"; skills are" + known);
}

// skill.NAME.level=N or skill.NAME.unlocked=BOOL
void setSkill(UserLocalData& r, std::string_view key, std::string_view value,
              std::string_view argument) {
  // The caller has cut off "skill.", so "BallNum.level" splits at its last dot into the skill
  // "BallNum" and the field "level".
  const size_t dot = key.rfind('.');
  const std::string_view field = dot == std::string_view::npos ? "" : key.substr(dot + 1);
  if (dot == std::string_view::npos || (field != "level" && field != "unlocked")) {
    throw UsageError("\"" + std::string(argument) +
                     "\": write skill.NAME.level or skill.NAME.unlocked");
  }
  const SkillType type = parseSkill(key.substr(0, dot), argument);
  SkillLevelData* data = r.getSkillData(type);
  if (!data)
    throw UsageError("\"" + std::string(argument) + "\": the file has no entry for that skill");
  if (field == "level") {
    data->skillLevel = parseNumber<int32_t>(value, argument);
  } else {
    data->isUnlocked = parseBool(value, argument);
  }
}

void setMember(UserLocalData& r, std::string_view key, std::string_view value,
               std::string_view argument) {
  const SaveFileLayout::Member* m = SaveFileLayout::find(key);
  if (!m)
    throw UsageError("\"" + std::string(argument) + "\": the record has no member \"" +
                     std::string(key) + "\"");
  // The member's type picks the parser, so the text is read with that type's range. A type without
  // a lambda of its own ends in the auto case and is refused, which also holds for a type added to
  // the layout later.
  std::visit(
      Overloaded{[&](int32_t UserLocalData::*f) { r.*f = parseNumber<int32_t>(value, argument); },
                 [&](int64_t UserLocalData::*f) { r.*f = parseNumber<int64_t>(value, argument); },
                 [&](bool UserLocalData::*f) { r.*f = parseBool(value, argument); },
                 [&](float UserLocalData::*f) { r.*f = parseNumber<float>(value, argument); },
                 [&](double UserLocalData::*f) { r.*f = parseNumber<double>(value, argument); },
                 [&](auto) {
                   throw UsageError("\"" + std::string(argument) +
                                    "\": lists are not set whole; use skill.NAME.level=N");
                 }},
      m->field);
}

// The ranges of the shipped content, which the values set are checked against.
RecordLimits shippedLimits() {
  try {
    return RecordLimits::shipped();
  } catch (const ContentError& e) {
    // Rethrown as a UsageError so that set() reports it and stops before saving; values are not
    // written unchecked.
    throw UsageError(std::string("cannot check the values against the content: ") + e.what());
  }
}

void apply(UserLocalData& r, std::string_view argument, const RecordLimits& limits) {
  // Splits at the first '=', so any further one belongs to the value.
  const size_t eq = argument.find('=');
  if (eq == std::string_view::npos)
    throw UsageError("\"" + std::string(argument) + "\" is not key=value");
  const std::string_view key = argument.substr(0, eq);
  const std::string_view value = argument.substr(eq + 1);
  if (key.starts_with("skill.")) {
    setSkill(r, key.substr(6), value, argument);
  } else {
    setMember(r, key, value, argument);
  }
  // Checks the record after the change, using the full key with its "skill." prefix. Arguments are
  // applied in order, so the check sees the earlier ones but not the later ones.
  if (const auto wrong = SaveValueRules::check(r, key, limits)) throw UsageError(*wrong);
}

int show(const std::string& path) {
  const std::optional<UserLocalData> record = SaveFile::load(path);
  if (!record) {
    std::fprintf(stderr, "save: no file at \"%s\"\n", path.c_str());
    return 1;
  }
  std::printf("%s\n", recordJson(*record).dump(2).c_str());
  return 0;
}

int set(const std::string& path, std::span<char*> assignments) {
  std::optional<UserLocalData> record = SaveFile::load(path);
  if (!record) {
    std::fprintf(stderr, "save: no file at \"%s\" (make one with save new)\n", path.c_str());
    return 1;
  }
  try {
    const RecordLimits limits = shippedLimits();
    // Changes only the loaded copy. If the third of three arguments is refused, the function
    // returns before the save and the first two never reach the file.
    for (std::string_view a : assignments) apply(*record, a, limits);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "save set: %s\n", e.what());
    return 2;
  }
  SaveFile::save(path, *record);
  return 0;
}

}  // namespace

nlohmann::ordered_json recordJson(const UserLocalData& r) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const SaveFileLayout::Member& m : SaveFileLayout::kMembers) {
    // A new entry starts as null, and like any ordered_json reference it is valid only until the
    // next member is added.
    nlohmann::ordered_json& v = out[std::string(m.name)];
    std::visit(
        Overloaded{[&](float UserLocalData::*f) { v = shortestDouble(r.*f); },
                   [&](std::vector<SkillLevelData> UserLocalData::*f) { v = skillsJson(r.*f); },
                   [&](std::optional<std::vector<bool>> UserLocalData::*f) {
                     // An absent list stays null, which keeps it apart from a list that is present
                     // but empty.
                     if (r.*f) v = *(r.*f);
                   },
                   [&](auto f) { v = r.*f; }},
        m.field);
  }
  return out;
}

int runSaveCommand(std::span<char*> args) {
  // Help that was asked for goes to stdout with status 0; the same text after a mistake goes to
  // stderr with status 2.
  if (!args.empty() &&
      (std::string_view(args[0]) == "--help" || std::string_view(args[0]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const std::string_view verb = args.empty() ? "" : args[0];
  const bool known = verb == "show" || verb == "new" || verb == "set";
  // The verb counts as an argument: show and new need exactly two, set at least three so that
  // there is something to assign.
  if (!known || args.size() < 2 || (verb != "set" && args.size() != 2) ||
      (verb == "set" && args.size() < 3)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string path = args[1];
  try {
    if (verb == "show") return show(path);
    if (verb == "new") {
      SaveFile::save(path, UserLocalData());
      return 0;
    }
    // Skips the verb and the path, leaving just the assignments.
    return set(path, args.subspan(2));
  } catch (const SaveFileError& e) {
    std::fprintf(stderr, "save: %s\n", e.what());
    return 1;
  }
}
