#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class ScrollingBGList;
class SpriteRenderer;

// One tile of a ScrollingBGList (its parent): when it leaves the view below the list's
// camera, the list moves it to the top.
class ScrollingBG : public Component {
 public:
  Ref<ScrollingBGList> listBG;
  Ref<SpriteRenderer> sprRenderer;
  Vec3 defaultPos;  // local, at start

  void awake() override;
  void onBecameInvisible() override;
};
