#include "scenes/GameUiBuilder.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "play/ButtonTouchDetectBehavior.h"
#include "play/GameMonitor.h"
#include "play/LevelUpEffect.h"
#include "play/NotificationBehavior.h"
#include "progress/ImageVictoryBehavior.h"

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
// The banner that closes a won level: it pops in, reports when it is fully shown, holds
// and shrinks away again.
LevelUpEffect& addLevelUpBanner(Scene& scene, SceneObject& canvas) {
  SceneObject& o = scene.createObject("LevelUpEffect", &canvas);
  RectTransform& r = o.addComponent<RectTransform>();
  r.sizeDelta = {900, 220};
  o.transform().localScale = {0, 0, 1};
  UILabel& text = o.addComponent<UILabel>();
  text.text = "LEVEL UP!";
  text.fontSize = 140;
  text.color = {1, 0.9f, 0.3f, 1};
  AnimationClip clip("levelup", 2.0f);
  clip.key(AnimationClip::Property::Scale, 0, 0)
      .key(AnimationClip::Property::Scale, 0.3f, 1.15f)
      .key(AnimationClip::Property::Scale, 0.45f, 1)
      .key(AnimationClip::Property::Scale, 1.6f, 1)
      .key(AnimationClip::Property::Scale, 2.0f, 0)
      .event(0.45f, "levelUpShowComplete")
      .endEvent("levelUpHideComplete");
  o.addComponent<Animator>().addState(clip);
  LevelUpEffect& banner = o.addComponent<LevelUpEffect>();
  o.setActive(false);  // out of sight until a level is won
  return banner;
}

// The victory image: it pops in when the last breakable block is gone and out again when
// the banner has been shown.
ImageVictoryBehavior& addVictoryImage(Scene& scene, SceneObject& canvas) {
  SceneObject& o = scene.createObject("ImageVictory", &canvas);
  RectTransform& r = o.addComponent<RectTransform>();
  r.anchoredPosition = {0, 260};
  r.sizeDelta = {900, 200};
  UILabel& text = o.addComponent<UILabel>();
  text.text = "VICTORY!";
  text.fontSize = 150;
  text.color = {0.5f, 1, 0.6f, 1};
  o.addComponent<Animator>().addShowHide(0.3f);
  return o.addComponent<ImageVictoryBehavior>();
}

// One message line: it fades in, stays a moment, fades out and then removes itself.
Template notificationTemplate() {
  return Template("Notification", [](SceneObject& root) {
    RectTransform& r = root.addComponent<RectTransform>();
    r.setAnchors({0.5f, 1}, {0.5f, 1});
    r.sizeDelta = {900, 60};
    UILabel& text = root.addComponent<UILabel>();
    text.fontSize = 44;
    text.color = {1, 1, 0.6f, 1};
    AnimationClip show("show", 2.5f);
    show.key(AnimationClip::Property::Alpha, 0, 0)
        .key(AnimationClip::Property::Alpha, 0.3f, 1)
        .key(AnimationClip::Property::Alpha, 2.0f, 1)
        .key(AnimationClip::Property::Alpha, 2.5f, 0)
        .endEvent("doneHide");
    Animator& anim = root.addComponent<Animator>();
    anim.addState(show);
    NotificationBehavior& n = root.addComponent<NotificationBehavior>();
    n.anim = anim;
    n.txt = text;
  });
}
}  // namespace

void GameUiBuilder::build(Scene& scene, GameMonitor& gm) {
  SceneObject& canvas = scene.createObject("GameCanvas");
  canvas.addComponent<Canvas>();
  gm.txtLevel = addLabel(scene, canvas, "Level", {0, 1}, {150, -70}, {260, 90}, 54);
  gm.txtScore = addLabel(scene, canvas, "Score", {0.5f, 1}, {0, -70}, {400, 100}, 72);
  gm.txtPower = addLabel(scene, canvas, "Power", {1, 1}, {-150, -70}, {260, 90}, 44);
  gm.imageVictory = addVictoryImage(scene, canvas);
  gm.levelUpEffect = addLevelUpBanner(scene, canvas);
  SceneObject& notes = scene.createObject("Notifications", &canvas);
  RectTransform& notesRect = notes.addComponent<RectTransform>();
  notesRect.setAnchors({0.5f, 0.82f}, {0.5f, 0.82f});
  gm.notificationContainer = notes;
  gm.notificationTemplate = notificationTemplate();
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
