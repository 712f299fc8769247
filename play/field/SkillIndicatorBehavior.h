#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UIImage;

// A number of points shown as a row of images: the first `point` images of listPoint are
// active, the rest hidden. The controller resets it when a level ends and when the special
// skill starts.
class SkillIndicatorBehavior : public Component {
 public:
  std::vector<Ref<UIImage>> listPoint;  // set on the object, one image per point
  int point = 0;

  void awake() override;

  void reset();
  void increasePoint(int pDamage);
  void decreasePoint(int pDamage);
  [[nodiscard]] bool isFull() const;
  void refresh();
};
