#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "record/SkillLevelData.h"
#include "record/SkillType.h"

// The player record: furthest level, currencies, skills, upgrades, item stock, reward stamps,
// unlocks and settings. One shared record per process, owned by the class: components ask
// getInstance() each time and keep no copy or pointer across frames, so a record replaced by
// a load is seen at once. Time stamps are 100 ns ticks since 0001-01-01 local time. Saved
// whole through RecordStore::save(). Main thread only.
class UserLocalData {
 public:
  using SkillType = ::SkillType;

  // A fresh record: the values a new player starts with and one entry per skill in type
  // order, BallNum, PadSize, LeftGun, RightGun and MoneyMultiplier unlocked.
  UserLocalData();
  // Every member zero, false or empty, as a loaded record is before its members are read
  // (loading does not run the constructor).
  [[nodiscard]] static UserLocalData blank();

  int32_t currentLevel = 0;
  int32_t currentPlayDay = 0;
  int64_t lastRewardTime = 0;
  int64_t lastVipRewardTime = 0;
  int64_t systemTime = 0;
  bool isVibrationEnabled = false;
  float volume = 0;
  bool willAskForRate = false;
  bool hasUnlockedPiggyBank = false;
  bool hasUnlockedWheel = false;
  bool hasUnlockedChallenge = false;
  double gold = 0;
  double goldOnHold = 0;
  double diamond = 0;
  double ticket = 0;
  std::vector<SkillLevelData> listSkillData;
  // Unused by the game and never created (null); kept so that a file carrying one keeps it.
  std::optional<std::vector<bool>> listSkillUnlocked;
  int32_t enduranceLevel = 0;
  int32_t energyLevel = 0;
  int32_t speedLevel = 0;
  int32_t tripleBallsItemNum = 0;
  int32_t shootBallsItemNum = 0;

  // The lists' change counters as the file stores them (one per entry appended); carried
  // through loads and saves unchanged.
  int32_t listSkillDataVersion = 0;
  int32_t listSkillUnlockedVersion = 0;

  // The shared record; constructs a fresh one on first use.
  [[nodiscard]] static UserLocalData& getInstance();
  // Replaces the shared record. References from getInstance() stay valid and see the new
  // values; pointers from getSkillData() do not.
  static void setInstance(UserLocalData pInstance);

  // First entry of that type, or nullptr. Valid until the list or the shared record changes.
  [[nodiscard]] SkillLevelData* getSkillData(SkillType pType);
  [[nodiscard]] const SkillLevelData* getSkillData(SkillType pType) const;
  // The first entry's level, or -1 when there is none.
  [[nodiscard]] int getSkillLevel(SkillType pType) const;
  // getSkillLevel for play's arithmetic: a level read from a crafted or damaged file is
  // held to -1 .. kMaxPlayableSkillLevel, so ball counts, pad sizes and pay cannot overflow.
  static constexpr int kMaxPlayableSkillLevel = 10'000;
  [[nodiscard]] int getPlayableSkillLevel(SkillType pType) const;
  // Adds to every entry of that type; nothing when there is none.
  void addSkillLevel(SkillType pType, int skillLevelAdd);
  // Unlocks the first entry of that type; a type without an entry stays without one.
  void unlockSkill(SkillType pSkillType);
  // 0.1 times the sum of all levels, locked skills included.
  [[nodiscard]] float totalUpgradeLevel() const;

  bool operator==(const UserLocalData&) const = default;

 private:
  struct Blank {};
  explicit UserLocalData(Blank) {}

  static std::optional<UserLocalData> instance;
};
