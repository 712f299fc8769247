#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class UIImage;
class UILabel;

// The pop-up of one bonus reward the controller has just paid: its icon and "+amount". The
// controller makes a fresh copy of the bonus item template per reward and calls show at
// once; the copy destroys itself when its "show" state ends (event "doneShow").
class BonusItemBehavior : public Component {
 public:
  Ref<Animator> anim;
  Ref<UILabel> txtAmount;
  Ref<UIImage> icon;

  // Binds the end event of the animation.
  void awake() override;

  // pSprite is a TextureStore id; pType is not used: the icon tells the kind.
  void show(int pType, int pAmount, uint32_t pSprite);
  // Destroys the pop-up's object.
  void doneShow();
};
