/*
 * Writes the controller's figures to its labels and stacks pop-up notifications. Nothing here
 * refreshes by itself: a label keeps its old text until the matching method is called after a
 * change.
 */
#include "play/Hud.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILabel.h"
#include "play/GameMonitor.h"
#include "play/NotificationBehavior.h"
#include "play/PadBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr float kNotificationPitch = 32;
}  // namespace

Hud::Hud(GameMonitor& gm) : m_gm(gm) {}

void Hud::showItemCounts() {
  const UserLocalData& data = UserLocalData::getInstance();
  if (m_gm.txtTripleBallsItemNum)
    m_gm.txtTripleBallsItemNum->text = std::to_string(data.tripleBallsItemNum);
  if (m_gm.txtShootBallsItemNum)
    m_gm.txtShootBallsItemNum->text = std::to_string(data.shootBallsItemNum);
}

void Hud::showScore() {
  if (m_gm.txtScore) m_gm.txtScore->text = std::to_string(m_gm.score);
}

void Hud::showScoreAndPower() {
  showScore();
  // The power label carries the score as well, not a figure of its own.
  if (m_gm.txtPower) m_gm.txtPower->text = std::to_string(m_gm.score);
}

void Hud::showLevel(int level) {
  // Levels count from 0 inside the game, so level 0 reads "L.1".
  if (m_gm.txtLevel) m_gm.txtLevel->text = "L." + std::to_string(level + 1);
}

void Hud::showClonesLeft() {
  const PadBehavior* pad = m_gm.pad.get();
  if (m_gm.cloneNum && pad)
    m_gm.cloneNum->text = std::to_string(pad->maxBallNum - pad->currentBallNum);
}

void Hud::showNotification(const std::string& text) {
  // Logged ahead of the check below, so the text is on record even when no pop-up can be made.
  Log::info("notification: {}", text);
  SceneObject* container = m_gm.notificationContainer.get();
  if (!container || !m_gm.notificationTemplate.valid()) return;
  SceneObject& n = m_gm.scene().instantiate(m_gm.notificationTemplate, container);
  Vec3 pos = container->transform().position();
  // The new object is already a child here and counts itself: in an empty container the first
  // lands at -32, the second at -64.
  pos.y = -kNotificationPitch * static_cast<float>(container->transform().childCount());
  if (auto* r = n.getComponent<RectTransform>()) r->anchoredPosition = {pos.x, pos.y};
  if (auto* b = n.getComponent<NotificationBehavior>()) b->playShow(text);
}
