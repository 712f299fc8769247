/*
 * Turns one finished attempt into text, as a compact JSON object for the report file or as an
 * aligned line for people. Both count the level from 1 while the field counts from 0, so level 4
 * is written as 5. Rewards and skills leave out zero values to keep the lines short.
 */
#include "app/ReportEntry.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace {
// By DropableType.
constexpr const char* kPickupNames[] = {"TripleBall", "ShootBall", "Coin", "PushBack"};
}  // namespace

std::string ReportEntry::toJson() const {
  // ordered_json keeps the documented member order in every line.
  nlohmann::ordered_json j;
  j["level"] = level + 1;  // as the game shows it
  j["outcome"] = victory ? "victory" : "defeat";
  j["frames"] = frames;
  j["score"] = score;
  j["gold"] = gold;
  j["diamond"] = diamond;
  j["maxBalls"] = maxBalls;
  j["blocksLeft"] = blocksLeft;
  j["challenges"] = challenges;
  j["continued"] = continued;
  j["bonusGold"] = bonusGold;
  nlohmann::ordered_json caught;
  // Pairs by index, so kPickupNames needs a name for each element of pickups, in DropableType
  // order.
  for (size_t i = 0; i < pickups.size(); ++i) caught[kPickupNames[i]] = pickups[i];
  j["pickups"] = caught;
  j["specials"] = specials;
  // Set as an object up front, so that an attempt without rewards gives {} and not null; the same
  // goes for skills.
  j["rewards"] = nlohmann::ordered_json::object();
  for (const auto& [feature, paid] : rewards) {
    if (paid.none()) continue;
    // ordered_json stores members in a vector, so this reference is good only until the next
    // feature is inserted; it must not outlive the iteration.
    nlohmann::ordered_json& out = j["rewards"][feature];
    // The generic n takes both the double currencies and the 64-bit item counts.
    auto put = [&out](const char* name, auto n) {
      if (n != 0) out[name] = n;
    };
    put("gold", paid.gold);
    put("diamond", paid.diamond);
    put("ticket", paid.ticket);
    put("tripleBallsItemNum", paid.tripleBallsItemNum);
    put("shootBallsItemNum", paid.shootBallsItemNum);
  }
  j["skills"] = nlohmann::ordered_json::object();
  for (size_t i = 0; i < skills.size(); ++i) {
    if (skills[i] != 0) j["skills"][std::string(kSkillTypeNames[i])] = skills[i];
  }
  return j.dump();
}

std::string ReportEntry::progressLine() const {
  return fmt::format(
      "level {:>3} {:<7} frames {:>6}  score {:>7}  gold {:>8.0f}  balls {:>3}  blocks left {}",
      level + 1, victory ? "victory" : "defeat", frames, score, gold, maxBalls, blocksLeft);
}
