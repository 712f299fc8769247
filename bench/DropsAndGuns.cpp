/*
 * Overwrites two skill levels in the shared user record while an object lives and restores them
 * when it dies; the static helpers refill and check a monitor's lists.
 */
#include "bench/DropsAndGuns.h"

#include "play/control/GameMonitor.h"
#include "play/field/DropableType.h"
#include "record/SkillType.h"
#include "record/UserLocalData.h"

const std::array<SkillType, 2> DropsAndGuns::kGuns = {SkillType::LeftGun, SkillType::RightGun};

DropsAndGuns::DropsAndGuns() {
  for (std::size_t i = 0; i < kGuns.size(); ++i) {
    int32_t& skill = UserLocalData::getInstance().getSkillData(kGuns[i])->skillLevel;
    m_before[i] = skill;
    skill = kGunLevel;
  }
}

DropsAndGuns::~DropsAndGuns() {
  for (std::size_t i = 0; i < kGuns.size(); ++i)
    UserLocalData::getInstance().getSkillData(kGuns[i])->skillLevel = m_before[i];
}

void DropsAndGuns::topUp(GameMonitor& gm) {
  for (std::size_t i = gm.listDropItem().size(); i < kDropItems; ++i) {
    // Ten columns span x = -1.6 to 1.6, rows 0.2 apart: i = 13 is column 3 of row 1, at x = -0.53,
    // y = 2.7.
    const float x = -1.6f + 3.2f * static_cast<float>(i % 10) / 9.0f;
    gm.createDropItem({x, kDropTop + 0.2f * static_cast<float>(i / 10), 0},
                      static_cast<DropableType>(i % 4));
  }
}

bool DropsAndGuns::full(const GameMonitor& gm) {
  return gm.listDropItem().size() >= kDropItems;
}

std::string DropsAndGuns::fault(const GameMonitor& gm) {
  if (gm.listDropItem().empty()) return "no pick-up falls";
  if (gm.listBullet().empty()) return "no bullet flies";
  return {};
}
