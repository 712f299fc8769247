/*
 * Fills in the pop-up's icon and amount, starts its animation and destroys the object when that
 * animation reports its end. Parts that are not wired are skipped.
 */
#include "play/field/BonusItemBehavior.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

void BonusItemBehavior::awake() {
  // An animator wired beforehand is kept.
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (anim) anim->on("doneShow", *this, &BonusItemBehavior::doneShow);
}

void BonusItemBehavior::show(int, int pAmount, uint32_t pSprite) {
  if (icon) icon->texture = pSprite;
  if (txtAmount) txtAmount->text = "+" + std::to_string(pAmount);
  if (anim) anim->play("show");
}

void BonusItemBehavior::doneShow() {
  sceneObject().destroy();
}
