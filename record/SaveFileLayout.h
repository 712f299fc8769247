#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "record/SaveFileFormat.h"
#include "record/UserLocalData.h"

// The members of a saved UserLocalData, in file order, each with the field it stores. The
// writer, the reader and the save tool all walk this one table, so a field written is a field
// read.
class SaveFileLayout {
 public:
  using Field = std::variant<int32_t UserLocalData::*, int64_t UserLocalData::*,
                             bool UserLocalData::*, float UserLocalData::*, double UserLocalData::*,
                             std::vector<SkillLevelData> UserLocalData::*,
                             std::optional<std::vector<bool>> UserLocalData::*>;
  struct Member {
    std::string_view name;
    Field field;
  };

  static constexpr std::array<Member, 22> kMembers = {{
      {"currentLevel", &UserLocalData::currentLevel},
      {"currentPlayDay", &UserLocalData::currentPlayDay},
      {"lastRewardTime", &UserLocalData::lastRewardTime},
      {"lastVipRewardTime", &UserLocalData::lastVipRewardTime},
      {"systemTime", &UserLocalData::systemTime},
      {"isVibrationEnabled", &UserLocalData::isVibrationEnabled},
      {"volume", &UserLocalData::volume},
      {"willAskForRate", &UserLocalData::willAskForRate},
      {"hasUnlockedPiggyBank", &UserLocalData::hasUnlockedPiggyBank},
      {"hasUnlockedWheel", &UserLocalData::hasUnlockedWheel},
      {"hasUnlockedChallenge", &UserLocalData::hasUnlockedChallenge},
      {"gold", &UserLocalData::gold},
      {"goldOnHold", &UserLocalData::goldOnHold},
      {"diamond", &UserLocalData::diamond},
      {"ticket", &UserLocalData::ticket},
      {"listSkillData", &UserLocalData::listSkillData},
      {"listSkillUnlocked", &UserLocalData::listSkillUnlocked},
      {"enduranceLevel", &UserLocalData::enduranceLevel},
      {"energyLevel", &UserLocalData::energyLevel},
      {"speedLevel", &UserLocalData::speedLevel},
      {"tripleBallsItemNum", &UserLocalData::tripleBallsItemNum},
      {"shootBallsItemNum", &UserLocalData::shootBallsItemNum},
  }};

  // The member of that name, or nullptr.
  [[nodiscard]] static const Member* find(std::string_view name) {
    for (const Member& m : kMembers) {
      if (m.name == name) return &m;
    }
    return nullptr;
  }

  // The primitive code of a scalar field; nullopt for the two lists.
  [[nodiscard]] static constexpr std::optional<SaveFileFormat::PrimitiveType> primitiveType(
      const Field& field) {
    using SaveFileFormat::PrimitiveType;
    constexpr std::array<PrimitiveType, 5> kScalars = {
        PrimitiveType::Int32, PrimitiveType::Int64, PrimitiveType::Boolean, PrimitiveType::Single,
        PrimitiveType::Double};
    if (field.index() >= kScalars.size()) return std::nullopt;
    return kScalars[field.index()];
  }
};
