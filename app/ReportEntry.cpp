#include "app/ReportEntry.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

std::string ReportEntry::toJson() const {
  // ordered_json keeps the documented member order in every line.
  nlohmann::ordered_json j;
  j["level"] = level + 1;  // as the game shows it
  j["outcome"] = victory ? "victory" : "defeat";
  j["frames"] = frames;
  j["score"] = score;
  j["gold"] = gold;
  j["maxBalls"] = maxBalls;
  j["blocksLeft"] = blocksLeft;
  j["challenges"] = challenges;
  j["continued"] = continued;
  j["bonusGold"] = bonusGold;
  j["rewards"] = nlohmann::ordered_json::object();
  for (const auto& [feature, paid] : rewards) j["rewards"][feature] = paid;
  return j.dump();
}

std::string ReportEntry::progressLine() const {
  return fmt::format(
      "level {:>3} {:<7} frames {:>6}  score {:>7}  gold {:>8.0f}  balls {:>3}  blocks left {}",
      level + 1, victory ? "victory" : "defeat", frames, score, gold, maxBalls, blocksLeft);
}
