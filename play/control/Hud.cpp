/*
 * Writes the game's numbers into text labels and creates the notifications. The score is stored
 * here and redrawn by setScore, which addScore goes through as well. Item counts and clones left
 * are read from the player's record and the pad at the moment of the call, so whoever changes them
 * has to call the matching show method again.
 */
#include "play/control/Hud.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILabel.h"
#include "play/control/MonitorWiring.h"
#include "play/field/NotificationBehavior.h"
#include "play/field/PadBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr float kNotificationPitch = 32;
}  // namespace

Hud::Hud(Component& owner, const MonitorWiring& wiring) : m_owner(owner), m_wiring(wiring) {}

void Hud::setScore(int value) {
  m_score = value;
  showScoreAndPower();
}

void Hud::showItemCounts() {
  const UserLocalData& data = UserLocalData::getInstance();
  if (m_wiring.txtTripleBallsItemNum)
    m_wiring.txtTripleBallsItemNum->text = std::to_string(data.tripleBallsItemNum);
  if (m_wiring.txtShootBallsItemNum)
    m_wiring.txtShootBallsItemNum->text = std::to_string(data.shootBallsItemNum);
}

void Hud::showScore() {
  if (m_wiring.txtScore) m_wiring.txtScore->text = std::to_string(m_score);
}

void Hud::showScoreAndPower() {
  showScore();
  if (m_wiring.txtPower) m_wiring.txtPower->text = std::to_string(m_score);
}

void Hud::showLevel(int level) {
  if (m_wiring.txtLevel) m_wiring.txtLevel->text = "L." + std::to_string(level + 1);
}

void Hud::showClonesLeft() {
  const PadBehavior* pad = m_wiring.pad.get();
  // A pad with maxBallNum 5 and currentBallNum 2 shows "3"; with no pad the label keeps its old
  // text.
  if (m_wiring.cloneNum && pad)
    m_wiring.cloneNum->text = std::to_string(pad->maxBallNum - pad->currentBallNum);
}

void Hud::showNotification(const std::string& text) {
  // Logged before the checks, so the text can be traced even when there is no container or
  // template to show it.
  Log::info("notification: {}", text);
  SceneObject* container = m_wiring.notificationContainer.get();
  if (!container || !m_wiring.notificationTemplate.valid()) return;
  SceneObject& n = m_owner.scene().instantiate(m_wiring.notificationTemplate, container);
  Vec3 pos = container->transform().position();
  // The new notification is already a child when the children are counted, so the first one sits
  // at -32 and the third at -96.
  pos.y = -kNotificationPitch * static_cast<float>(container->transform().childCount());
  if (auto* r = n.getComponent<RectTransform>()) r->anchoredPosition = {pos.x, pos.y};
  if (auto* b = n.getComponent<NotificationBehavior>()) b->playShow(text);
}
