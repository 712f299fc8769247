/*
 * Pays bonus rewards into the player record and shows a pop-up for each. showBonusItem is the
 * single step: it creates the pop-up, pays, picks the icon and then asks the screens to redraw.
 * rewardListBonusTask repeats that step over a list with a pause after each entry.
 */
#include "play/control/BonusRewards.h"

#include "bus/Publisher.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Saturating.h"
#include "platform/ui/RectTransform.h"
#include "play/control/MonitorWiring.h"
#include "play/control/Topics.h"
#include "play/field/BonusItemBehavior.h"
#include "record/UserLocalData.h"

namespace {

const char* bonusItemName(BonusItem type) {
  switch (type) {
    case BonusItem::Gold:
      return "gold";
    case BonusItem::Diamond:
      return "diamonds";
    case BonusItem::MoreGold:
      return "more gold";
    case BonusItem::ShootBall:
      return "shoot balls";
    case BonusItem::MoreShootBall:
      return "more shoot balls";
    case BonusItem::TripleBall:
      return "triple balls";
  }
  return "unknown";
}

}  // namespace

BonusRewards::BonusRewards(Component& owner, const MonitorWiring& wiring)
    : m_owner(owner), m_wiring(wiring) {}

// The returned icon index follows the sprite order, not the order of the cases: Diamond gives 2
// and MoreGold gives 1.
int BonusRewards::pay(BonusItem type, int amount) {
  UserLocalData& data = UserLocalData::getInstance();
  switch (type) {
    case BonusItem::Gold:
      data.gold += amount;
      return 0;
    case BonusItem::Diamond:
      data.diamond += amount;
      return 2;
    case BonusItem::MoreGold:
      data.gold += amount;
      return 1;
    case BonusItem::ShootBall:
      data.shootBallsItemNum = Saturating::add(data.shootBallsItemNum, amount);
      return 4;
    case BonusItem::MoreShootBall:
      data.shootBallsItemNum = Saturating::add(data.shootBallsItemNum, amount);
      return 5;
    case BonusItem::TripleBall:
      data.tripleBallsItemNum = Saturating::add(data.tripleBallsItemNum, amount);
      return 3;
  }
  return -1;
}

void BonusRewards::showBonusItem(BonusItem type, int amount) {
  Log::info("bonus reward: {} {}", amount, bonusItemName(type));
  BonusItemBehavior* popUp = nullptr;
  if (SceneObject* container = m_wiring.bonusItemContainer.get();
      container && m_wiring.bonusItemTemplate.valid()) {
    SceneObject& o = m_owner.scene().instantiate(m_wiring.bonusItemTemplate, container);
    const Vec3 at = container->transform().position();
    if (auto* r = o.getComponent<RectTransform>()) r->anchoredPosition = {at.x, at.y};
    popUp = o.getComponent<BonusItemBehavior>();
  }
  // Payment does not depend on the pop-up: without a container or a template the reward is still
  // paid.
  const int icon = pay(type, amount);
  // An index outside listSprite leaves m_sprite unchanged, so the pop-up then shows the previous
  // reward's icon.
  if (icon >= 0 && icon < static_cast<int>(m_wiring.listSprite.size()))
    m_sprite = m_wiring.listSprite[icon];
  if (popUp) popUp->show(static_cast<int>(type), amount, m_sprite);
  // Published after the payment, so a screen that redraws on it reads the new amounts.
  Relay::Publisher::Publish(Topics::kRefreshVictoryScreen);
}

FrameTask BonusRewards::rewardListBonusTask(SharedRewardList listReward) {
  m_list = listReward;
  // By index, re-reading the size: an entry the caller adds while the task waits is paid too.
  for (size_t i = 0; i < listReward->size(); ++i) {
    // The entry is copied out, so the values stay valid even if the list grows while the reward is
    // shown.
    const auto [type, amount] = (*listReward)[i];
    showBonusItem(type, amount);
    // The wait follows the last entry too: three rewards appear at about 0, 0.4 and 0.8 seconds,
    // and the list is cleared at about 1.2.
    co_await waitSeconds(kListInterval);
  }
  // Empties the list the caller shares, so the same entries are not paid again if it is passed in
  // once more; tempListReward then returns the emptied list.
  listReward->clear();
}
