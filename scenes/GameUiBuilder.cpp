#include "scenes/GameUiBuilder.h"

#include <string>

#include "entities/ButtonTouchDetectBehavior.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UILabel.h"
#include "play/GameMonitor.h"

namespace {
UILabel& addLabel(Scene& scene, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                  Vec2 size, float fontSize) {
  SceneObject& o = scene.createObject(name, &parent);
  RectTransform& r = o.addComponent<RectTransform>();
  r.setAnchors(anchor, anchor);
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  UILabel& l = o.addComponent<UILabel>();
  l.fontSize = fontSize;
  l.overflow = UILabel::Overflow::Shrink;
  return l;
}

// A square item button in a bottom corner; its count label sits on it.
UIButton& addItemButton(Scene& scene, SceneObject& canvas, const std::string& name, Vec2 anchor,
                        Vec2 pos, Color color, Ref<UILabel>& countLabel) {
  SceneObject& o = scene.createObject(name, &canvas);
  RectTransform& r = o.addComponent<RectTransform>();
  r.setAnchors(anchor, anchor);
  r.anchoredPosition = pos;
  r.sizeDelta = {150, 150};
  UIImage& img = o.addComponent<UIImage>();
  img.color = color;
  UIButton& b = o.addComponent<UIButton>();
  b.targetGraphic = img;
  o.addComponent<ButtonTouchDetectBehavior>();
  countLabel = addLabel(scene, o, "Count", {0.5f, 0.5f}, {0, 0}, {140, 80}, 56);
  return b;
}
}  // namespace

void GameUiBuilder::build(Scene& scene, GameMonitor& gm) {
  SceneObject& canvas = scene.createObject("GameCanvas");
  canvas.addComponent<Canvas>();
  gm.txtLevel = addLabel(scene, canvas, "Level", {0, 1}, {150, -70}, {260, 90}, 54);
  gm.txtScore = addLabel(scene, canvas, "Score", {0.5f, 1}, {0, -70}, {400, 100}, 72);
  gm.txtPower = addLabel(scene, canvas, "Power", {1, 1}, {-150, -70}, {260, 90}, 44);
  const Ref<GameMonitor> monitor = gm;
  UIButton& triple = addItemButton(scene, canvas, "TripleBallButton", {0, 0}, {110, 110},
                                   {0.3f, 0.75f, 0.45f, 0.9f}, gm.txtTripleBallsItemNum);
  triple.onClick.addListener([monitor] {
    if (monitor) monitor->buttonTripleBallClicked();
  });
  UIButton& shoot = addItemButton(scene, canvas, "ShootBallButton", {1, 0}, {-110, 110},
                                  {0.3f, 0.55f, 0.95f, 0.9f}, gm.txtShootBallsItemNum);
  shoot.onClick.addListener([monitor] {
    if (monitor) monitor->buttonShootBallClicked();
  });
}
