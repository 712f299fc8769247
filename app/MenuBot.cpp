/*
 * Plays the menu through injected pointer input, taking at most one step per update. The steps
 * have a fixed priority: release a held press, close the cross-promotion, collect the daily
 * reward, report it, press play. m_frames times the waits and restarts when the daily panel
 * appears and again when it is gone.
 */
#include "app/MenuBot.h"

#include "menus/DailyRewardPanelBehavior.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "record/UserLocalData.h"
#include "scenes/CrossPromotionBuilder.h"
#include "scenes/MenuSceneBuilder.h"
#include "services/CrossPromotionVideo.h"

MenuBot& MenuBot::install(Scene& scene) {
  return scene.createObject("MenuBot").addComponent<MenuBot>();
}

void MenuBot::update() {
  if (m_releaseAt) {
    Input::injectUp(*m_releaseAt);
    m_releaseAt.reset();
    return;
  }
  if (!m_looked) {
    // Set even when nothing is found, so the panels are looked up only once.
    m_looked = true;
    if (SceneObject* o = scene().find(MenuSceneBuilder::kDailyRewardPanel, true))
      m_daily = o->getComponent<DailyRewardPanelBehavior>();
    if (SceneObject* o = scene().find(CrossPromotionBuilder::kPanel, true))
      m_cross = o->getComponentInChildren<CrossPromotionVideo>(true);
  }
  ++m_frames;
  // The cross-promotion opens over the menu: a player would close it first.
  if (m_cross && m_cross->isShowing()) {
    if (m_frames % kSettleFrames == 0) press(CrossPromotionBuilder::kClose);
    return;
  }
  if (m_daily && m_daily->isShowing) return answerDailyReward();
  // A held snapshot with the panel gone means the reward was collected; the difference from the
  // record now is what it paid.
  if (m_before) {
    if (onReward) onReward("daily", RewardPaid::held(UserLocalData::getInstance()) - *m_before);
    m_before.reset();
    m_frames = 0;
    return;
  }
  // Presses at counts 40, 280, 520 and so on.
  if (m_frames >= kSettleFrames && (m_frames - kSettleFrames) % kPlayRetryFrames == 0) {
    press(MenuSceneBuilder::kPlay);
  }
}

void MenuBot::answerDailyReward() {
  // Taken once, before the first collect press, so that retries don't overwrite the starting
  // amounts.
  if (!m_before) {
    m_before = RewardPaid::held(UserLocalData::getInstance());
    m_frames = 0;
  }
  if (m_frames >= kSettleFrames && (m_frames - kSettleFrames) % kSettleFrames == 0) {
    press(MenuSceneBuilder::kCollect);
  }
}

// If several buttons share the name, the last one found is pressed. m_releaseAt makes the next
// update send the matching release.
void MenuBot::press(const char* button) {
  const UIButton* found = nullptr;
  for (const UIButton* b : scene().findComponents<UIButton>()) {
    if (b->sceneObject().name() == button) found = b;
  }
  const RectTransform* r = found ? found->sceneObject().getComponent<RectTransform>() : nullptr;
  if (!r) return;
  const Vec2 centre = (r->screenMin() + r->screenMax()) * 0.5f;
  Input::injectMove(centre);
  Input::injectDown(centre);
  m_releaseAt = centre;
}
