/*
 * Ties a graphic to its object's RectTransform and mixes its drawn colour.
 */
#include "platform/ui/UIGraphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKind.h"
#include "platform/ui/UiNode.h"

UIGraphic::UIGraphic() {
  setKind(UiKind::kGraphic);
}

void UIGraphic::awake() {
  sceneObject().getOrAddComponent<RectTransform>().m_graphics.push_back(this);
}

RectTransform& UIGraphic::rectTransform() const {
  // Dereferenced without a check, so call it only once the object has a RectTransform, at the
  // latest after awake().
  return *sceneObject().getComponent<RectTransform>();
}

Color UIGraphic::drawColor(const UiNode& node) const {
  return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b,
          color.a * m_tint.a * node.alpha};
}
