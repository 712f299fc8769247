/*
 * Decides whether the value a record already holds under one command-line key is acceptable.
 * check() goes through the rules and returns the message of the one that is broken; a key without
 * a rule gets null, so a new member is accepted unchecked until it is given one. The two tables
 * pair a key with its member, so members with the same rule share one loop.
 */
#include "app/SaveValueRules.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "record/UserLocalData.h"

namespace {

// Currencies the player spends: a negative or endless balance breaks every price check.
constexpr std::array<std::pair<std::string_view, double UserLocalData::*>, 3> kBalances{{
    {"gold", &UserLocalData::gold},
    {"diamond", &UserLocalData::diamond},
    {"ticket", &UserLocalData::ticket},
}};

// Members that must not be negative; there is no upper limit here.
constexpr std::array<std::pair<std::string_view, int32_t UserLocalData::*>, 6> kCounts{{
    {"currentPlayDay", &UserLocalData::currentPlayDay},
    {"enduranceLevel", &UserLocalData::enduranceLevel},
    {"energyLevel", &UserLocalData::energyLevel},
    {"speedLevel", &UserLocalData::speedLevel},
    {"tripleBallsItemNum", &UserLocalData::tripleBallsItemNum},
    {"shootBallsItemNum", &UserLocalData::shootBallsItemNum},
}};

std::optional<std::string> refuse(std::string_view key, std::string_view range) {
  return fmt::format("\"{}\" must be {}", key, range);
}

// Rebuilds the key of each entry to find the one meant. A key ending in ".unlocked" matches none
// and passes.
std::optional<std::string> checkSkillLevel(const UserLocalData& record, std::string_view key) {
  for (const SkillLevelData& s : record.listSkillData) {
    if (key == fmt::format("skill.{}.level", kSkillTypeNames[static_cast<size_t>(s.skillType)]) &&
        s.skillLevel < 0)
      return refuse(key, "0 or more");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveValueRules::check(const UserLocalData& record, std::string_view key,
                                                 int levelCount) {
  for (const auto& [name, member] : kBalances) {
    const double v = record.*member;
    // A NaN is not below 0, so the test for a finite value is what catches it.
    if (key == name && (!std::isfinite(v) || v < 0))
      return refuse(key, "a finite amount, 0 or more");
  }
  if (key == "goldOnHold" && !std::isfinite(record.goldOnHold))
    return refuse(key, "a finite amount");
  for (const auto& [name, member] : kCounts) {
    if (key == name && record.*member < 0) return refuse(key, "0 or more");
  }
  // Phrased as "not inside the range" because comparisons with NaN are false: NaN is refused here,
  // but would pass "below 0 or above 1".
  if (key == "volume" && !(record.volume >= 0 && record.volume <= 1))
    return refuse(key, "from 0 to 1");
  // Levels count from 0, so with 50 of them 49 is accepted and 50 refused.
  if (key == "currentLevel" && (record.currentLevel < 0 || record.currentLevel >= levelCount))
    return refuse(key, fmt::format("a shipped level, 0 to {}", levelCount - 1));
  if (key.starts_with("skill.")) return checkSkillLevel(record, key);
  return std::nullopt;
}
