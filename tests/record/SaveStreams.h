#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "NrbfBuilder.h"

// Streams of the save file laid out by hand for the tests, from the documented layout.
namespace SaveStreams {

inline const std::string kSkillList =
    "System.Collections.Generic.List`1[[SkillLevelData, Assembly-CSharp, Version=0.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";
inline const std::string kBoolList =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=2.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// The 22 members of the player record in file order with their declared types.
inline std::vector<NrbfBuilder::Member> rootMembers() {
  using B = NrbfBuilder;
  return {B::prim("currentLevel", B::kInt32),
          B::prim("currentPlayDay", B::kInt32),
          B::prim("lastRewardTime", B::kInt64),
          B::prim("lastVipRewardTime", B::kInt64),
          B::prim("systemTime", B::kInt64),
          B::prim("isVibrationEnabled", B::kBoolean),
          B::prim("volume", B::kSingle),
          B::prim("willAskForRate", B::kBoolean),
          B::prim("hasUnlockedPiggyBank", B::kBoolean),
          B::prim("hasUnlockedWheel", B::kBoolean),
          B::prim("hasUnlockedChallenge", B::kBoolean),
          B::prim("gold", B::kDouble),
          B::prim("goldOnHold", B::kDouble),
          B::prim("diamond", B::kDouble),
          B::prim("ticket", B::kDouble),
          B::systemClass("listSkillData", kSkillList),
          B::systemClass("listSkillUnlocked", kBoolList),
          B::prim("enduranceLevel", B::kInt32),
          B::prim("energyLevel", B::kInt32),
          B::prim("speedLevel", B::kInt32),
          B::prim("tripleBallsItemNum", B::kInt32),
          B::prim("shootBallsItemNum", B::kInt32)};
}

inline std::vector<NrbfBuilder::Member> listMembers() {
  using B = NrbfBuilder;
  return {B::cls("_items", "SkillLevelData[]", 2), B::prim("_size", B::kInt32),
          B::prim("_version", B::kInt32)};
}

inline std::vector<NrbfBuilder::Member> skillMembers() {
  using B = NrbfBuilder;
  return {B::cls("skillType", "UserLocalData+SkillType", 2), B::prim("skillLevel", B::kInt32),
          B::prim("isUnlocked", B::kBoolean)};
}

// Skill entry `id` of type `type`: the first one (metadataId 0) carries the class layouts,
// the others point at the first entry's (metadataId) and first skill type's (typeMetadataId).
inline void skillEntry(NrbfBuilder& b, int32_t id, int32_t typeId, int32_t metadataId,
                       int32_t typeMetadataId, int32_t type, int32_t level, bool unlocked) {
  using B = NrbfBuilder;
  if (metadataId == 0) {
    b.classWithTypes(id, "SkillLevelData", skillMembers(), 2);
    b.classWithTypes(typeId, "UserLocalData+SkillType", {B::prim("value__", B::kInt32)}, 2);
  } else {
    b.classWithId(id, metadataId).classWithId(typeId, typeMetadataId);
  }
  b.i32(type).i32(level).boolean(unlocked);
}

// The header and a fresh root record whose skill list is object listId and whose unlocked
// flags are object boolListId (0: null); the lists themselves are left to the caller.
inline void freshRoot(NrbfBuilder& b, std::string_view rootName, int32_t listId,
                      int32_t boolListId = 0) {
  b.header(1).library(2, "Assembly-CSharp");
  b.classWithTypes(1, rootName, rootMembers(), 2);
  b.i32(0).i32(0).i64(0).i64(0).i64(0);
  b.boolean(true).f32(1.0f).boolean(true).boolean(false).boolean(false).boolean(false);
  b.f64(0).f64(0).f64(0).f64(0);
  b.reference(listId);
  if (boolListId) {
    b.reference(boolListId);
  } else {
    b.null();
  }
  b.i32(0).i32(0).i32(0).i32(0).i32(0);
}

// A fresh record's stream as the layout lays it out. rootName and listId let tests break it.
inline std::vector<uint8_t> fresh(std::string_view rootName = "UserLocalData", int32_t listId = 3) {
  using B = NrbfBuilder;
  B b;
  freshRoot(b, rootName, listId);
  b.classWithTypes(3, kSkillList, listMembers(), -1);
  b.reference(4).i32(13).i32(13);
  b.classArray(4, 16, "SkillLevelData", 2);
  for (int32_t i = 0; i < 13; ++i) b.reference(5 + i);
  b.u8(B::kNullMultiple256).u8(3);
  for (int32_t i = 0; i < 13; ++i) {
    const bool unlocked = i == 0 || (i >= 2 && i <= 5);
    skillEntry(b, 5 + i, 18 + i, i == 0 ? 0 : 5, 18, i, 0, unlocked);
  }
  b.end();
  return b.bytes;
}

// A record whose skill list counts `size` entries in an array of `length` slots, every slot
// an empty one covered by a single null run.
inline std::vector<uint8_t> skillListClaiming(int32_t size, int32_t length) {
  using B = NrbfBuilder;
  B b;
  freshRoot(b, "UserLocalData", 3);
  b.classWithTypes(3, kSkillList, listMembers(), -1);
  b.reference(4).i32(size).i32(1);
  b.classArray(4, length, "SkillLevelData", 2).u8(B::kNullMultiple).i32(length);
  return b.end().bytes;
}

}  // namespace SaveStreams
