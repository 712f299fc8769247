#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "record/SkillType.h"
#include "record/SkillUnlockConditionType.h"

// One skill's upgrade row: normal prices (length = normal cap) and the overdrive offer.
struct SkillRowContent {
  SkillType skillType = SkillType::BallNum;
  std::vector<double> moneyCost;
  int maxOverdrive = 0;
  double goldOverdriveCost = 0;
  double diamondOverdriveCost = 0;
  // The highest level the row can reach: normal cap plus overdrive levels.
  [[nodiscard]] int levelCap() const { return static_cast<int>(moneyCost.size()) + maxOverdrive; }
};

// One unlock rule as SkillUnlockData holds it.
struct UnlockRuleContent {
  SkillType skillType = SkillType::BallNum;
  SkillUnlockConditionType conditionType = SkillUnlockConditionType::SkillLevel;
  int conditionValue = 0;
  SkillType skillToUnlock = SkillType::BallNum;
};

// A feature the unlock banner announces: its name and the colour of its picture.
struct FeatureContent {
  std::string name;
  Color color;
};

// The skills' content from progress.json: one price row per skill, the three counter rows
// of the upgrade menu, the unlock rules and the banner's features. Loading validates it all,
// including that the rules can unlock every skill a fresh record starts without. Plain
// values; the scene builder copies them into the components.
class SkillContent {
 public:
  static constexpr const char* kFileName = "progress.json";
  static constexpr int kFeatureCount = 3;  // piggy bank, wheel of fortune, challenges

  // Reads dir/progress.json; throws ContentError naming the file and the field.
  [[nodiscard]] static SkillContent load(const std::string& dir);
  // Parses a document already read; `file` names it in errors.
  [[nodiscard]] static SkillContent parse(const std::string& text, const std::string& file);
  // The content loaded once from the content folder (ContentFolder::path()).
  [[nodiscard]] static const SkillContent& shared();

  // The row of that skill; rows are kept in SkillType order, one per skill.
  [[nodiscard]] const SkillRowContent& row(SkillType pSkillType) const;
  // Whether a fresh record can get pSkillType unlocked by buying levels: unlocked from the
  // start, or the target of a SkillLevel rule whose watched skill is reachable and whose
  // threshold lies within that skill's level cap.
  [[nodiscard]] std::vector<bool> reachableSkills() const;

  std::vector<SkillRowContent> skills;
  std::vector<int> enduranceCost;
  std::vector<int> energyCost;
  std::vector<int> speedCost;
  std::vector<UnlockRuleContent> unlockRules;
  std::vector<FeatureContent> features;
};
