/*
 * Forces the values of a player record into ranges the game can use and reports each change as
 * text. shipped() takes the limits from the game content; hold() works out a permitted value for
 * each member it checks and passes it to a Holder, which compares, records a notice and assigns.
 * The notice takes its wording from rangeOf(), so a range changed in hold() must be changed there
 * too.
 */
#include "record/RecordLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "record/GameContent.h"
#include "record/SkillContent.h"
#include "record/UserLocalData.h"

namespace {

// Both texts spell out kMaxAmount by hand and must change with it.
constexpr const char* kAmountRange = "a finite amount from 0 to 9007199254740992";
constexpr const char* kHoardRange = "a finite amount from -9007199254740992 to 9007199254740992";

struct IntRange {
  const char* key;
  int32_t UserLocalData::*member;
  int lo, hi;
};

// Collects the notices while a record is held.
class Holder {
 public:
  Holder(const RecordLimits& limits, std::vector<RecordLimits::Notice>& notices)
      : m_limits(limits), m_notices(notices) {}

  template <class T>
  void set(std::string_view key, T& member, T held) {
    if (member == held) return;  // a NaN never is: it is always replaced
    // Built before the assignment, because the text quotes the old value.
    m_notices.push_back(
        {std::string(key), fmt::format("\"{}\" was {}; it must be {}, so it is now {}", key, member,
                                       m_limits.rangeOf(key), held)});
    member = held;
  }
  // std::clamp requires lo <= hi, so an upper limit below lo is raised to lo: a levelCount of 0
  // gives hi = -1, and currentLevel then becomes 0.
  void clamp(std::string_view key, int32_t& member, int lo, int hi) {
    set(key, member, std::clamp(member, lo, std::max(lo, hi)));
  }
  void dropped(int32_t type) {
    m_notices.push_back(
        {"listSkillData", fmt::format("\"listSkillData\" had an entry of skill type "
                                      "{}, which the game does not know; it is "
                                      "dropped",
                                      type)});
  }

 private:
  const RecordLimits& m_limits;
  std::vector<RecordLimits::Notice>& m_notices;
};

std::string skillKey(SkillType type) {
  return fmt::format("skill.{}.level", kSkillTypeNames[static_cast<size_t>(type)]);
}

// The enum can carry a number outside its named values, so this check must pass before the type is
// used as an array index.
bool knownSkill(SkillType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 0 && v < kSkillTypeCount;
}

}  // namespace

RecordLimits RecordLimits::shipped() {
  RecordLimits limits;
  limits.levelCount = GameContent::shared().levelCount();
  const SkillContent& skills = SkillContent::shared();
  for (int32_t t = 0; t < kSkillTypeCount; ++t)
    limits.skillCaps[static_cast<size_t>(t)] = skills.row(static_cast<SkillType>(t)).levelCap();
  // A level may equal the number of costs: a list of 20 entries allows levels 0 to 20.
  limits.enduranceCap = static_cast<int>(skills.enduranceCost.size());
  limits.energyCap = static_cast<int>(skills.energyCost.size());
  limits.speedCap = static_cast<int>(skills.speedCost.size());
  return limits;
}

// NaN is tested first because its comparisons are all false, so std::clamp would hand it back
// unchanged. A value of -5 stays -5 here, while amount() turns it into 0.
double RecordLimits::hoard(double value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, -kMaxAmount, kMaxAmount);
}

double RecordLimits::amount(double value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, 0.0, kMaxAmount);
}

std::vector<RecordLimits::Notice> RecordLimits::hold(UserLocalData& r) const {
  std::vector<Notice> notices;
  Holder h(*this, notices);
  h.set("gold", r.gold, amount(r.gold));
  h.set("diamond", r.diamond, amount(r.diamond));
  h.set("ticket", r.ticket, amount(r.ticket));
  h.set("goldOnHold", r.goldOnHold, hoard(r.goldOnHold));
  h.set("volume", r.volume, std::isnan(r.volume) ? 1.0f : std::clamp(r.volume, 0.0f, 1.0f));
  // Member pointers let one loop treat these fields alike; the upper bounds are inclusive, so 50
  // levels allow currentLevel 0 to 49.
  const IntRange ints[] = {
      {"currentLevel", &UserLocalData::currentLevel, 0, levelCount - 1},
      {"currentPlayDay", &UserLocalData::currentPlayDay, 0, kPlayDays - 1},
      {"enduranceLevel", &UserLocalData::enduranceLevel, 0, enduranceCap},
      {"energyLevel", &UserLocalData::energyLevel, 0, energyCap},
      {"speedLevel", &UserLocalData::speedLevel, 0, speedCap},
      {"tripleBallsItemNum", &UserLocalData::tripleBallsItemNum, 0, INT32_MAX},
      {"shootBallsItemNum", &UserLocalData::shootBallsItemNum, 0, INT32_MAX},
  };
  for (const IntRange& i : ints) h.clamp(i.key, r.*i.member, i.lo, i.hi);
  // Unknown types must go before the loop below, which uses the type to index kSkillTypeNames and
  // skillCaps. Entries sharing a known type all stay, each clamped on its own.
  std::erase_if(r.listSkillData, [&](const SkillLevelData& s) {
    if (knownSkill(s.skillType)) return false;
    h.dropped(static_cast<int32_t>(s.skillType));
    return true;
  });
  for (SkillLevelData& s : r.listSkillData)
    h.clamp(skillKey(s.skillType), s.skillLevel, 0, skillCaps[static_cast<size_t>(s.skillType)]);
  return notices;
}

std::string RecordLimits::rangeOf(std::string_view key) const {
  if (key == "gold" || key == "diamond" || key == "ticket") return kAmountRange;
  if (key == "goldOnHold") return kHoardRange;
  if (key == "volume") return "from 0 to 1";
  if (key == "currentLevel") return fmt::format("a shipped level, 0 to {}", levelCount - 1);
  if (key == "currentPlayDay") return fmt::format("a day from 0 to {}", kPlayDays - 1);
  if (key == "enduranceLevel") return fmt::format("from 0 to {}", enduranceCap);
  if (key == "energyLevel") return fmt::format("from 0 to {}", energyCap);
  if (key == "speedLevel") return fmt::format("from 0 to {}", speedCap);
  if (key == "listSkillData") return "entries of known skill types";
  // Skill keys are recognised by building the key of each known type and comparing, so the format
  // lives in skillKey() alone.
  for (int32_t t = 0; t < kSkillTypeCount; ++t) {
    if (key == skillKey(static_cast<SkillType>(t)))
      return fmt::format("from 0 to {}", skillCaps[static_cast<size_t>(t)]);
  }
  // Reached by keys without a branch above, such as tripleBallsItemNum, whose only practical limit
  // is the lower one.
  return "0 or more";
}
