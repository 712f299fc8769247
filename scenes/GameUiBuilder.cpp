#include "scenes/GameUiBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/PlayControlBehavior.h"
#include "play/control/ScreenBehavior.h"
#include "play/field/AimLineBehavior.h"
#include "play/field/ButtonTouchDetectBehavior.h"
#include "play/field/LaunchHintBehavior.h"
#include "play/field/LevelUpEffect.h"
#include "play/field/NotificationBehavior.h"
#include "progress/ImageVictoryBehavior.h"
#include "scenes/RewardPictures.h"
#include "scenes/ScreenKit.h"
#include "scenes/UpgradeScreensBuilder.h"

namespace {
// The pause panel sits above the HUD's buttons and below the screens it opens (options).
constexpr int kPauseOrder = 8;
// Notifications mostly come with a level's end, so they stand over every screen and pop-up.
constexpr int kNotificationOrder = 31;
constexpr int kAimDots = 18;
constexpr float kAimDotRadius = 0.035f;
const Color kAimDotColor{1, 1, 1, 0.85f};
const Color kHudButtonColor{0.2f, 0.24f, 0.36f, 0.92f};
const Color kHintBackColor{0, 0, 0, 0.6f};
const Color kNotificationBackColor{0.05f, 0.06f, 0.1f, 0.96f};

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
// An item button: the item's picture over the number the player holds.
UIButton& addItemButton(Scene& scene, SceneObject& canvas, const std::string& name, Vec2 anchor,
                        Vec2 pos, Color color, uint32_t icon, Ref<UILabel>& countLabel) {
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
  SceneObject& picture = scene.createObject("Icon", &o);
  RectTransform& pr = picture.addComponent<RectTransform>();
  pr.anchoredPosition = {0, 22};
  pr.sizeDelta = {90, 90};
  picture.addComponent<UIImage>().texture = icon;
  countLabel = addLabel(scene, o, "Count", {0.5f, 0.5f}, {0, -46}, {140, 56}, 44);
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

// One message line on a dark strip: it fades in, stays a moment, fades out and then removes
// itself. As tall as the pitch of the stack, so two lines at once stand one under the other.
Template notificationTemplate() {
  return Template("Notification", [](SceneObject& root) {
    RectTransform& r = root.addComponent<RectTransform>();
    r.setAnchors({0.5f, 1}, {0.5f, 1});
    r.sizeDelta = {760, 32};
    root.addComponent<CanvasGroup>();
    UIImage& back = root.addComponent<UIImage>();
    back.color = kNotificationBackColor;
    back.raycastTarget = false;
    SceneObject& line = root.scene().createObject("Text", &root);
    line.addComponent<RectTransform>().stretch();
    UILabel& text = line.addComponent<UILabel>();
    text.fontSize = 30;
    text.overflow = UILabel::Overflow::Shrink;
    text.minFontSize = 22;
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

// A HUD button; its caption is handed back through caption.
SceneObject& addHudButton(Scene& scene, SceneObject& canvas, const std::string& name, Vec2 anchor,
                          Vec2 pos, Vec2 size, const std::string& text,
                          std::function<void()> onClick, Ref<UILabel>* caption = nullptr) {
  UIButton& b =
      ScreenKit::button(scene, canvas, name, pos, size, kHudButtonColor, text, std::move(onClick));
  SceneObject& o = b.sceneObject();
  o.getComponent<RectTransform>()->setAnchors(anchor, anchor);
  if (caption) *caption = o.findChild("Caption")->getComponent<UILabel>();
  return o;
}

// Resume, restart and options over a dimmed field.
ScreenBehavior& addPausePanel(Scene& scene, const Ref<PlayControlBehavior>& control) {
  SceneObject& canvas = ScreenKit::canvas(scene, "PauseCanvas", kPauseOrder);
  SceneObject& o = ScreenKit::screen(scene, canvas, GameUiBuilder::kPausePanel, {760, 820});
  SceneObject& panel = ScreenKit::panelOf(o);
  ScreenKit::label(scene, panel, "Title", {0, 300}, {600, 110}, 80, "PAUSED");
  auto act = [control](void (PlayControlBehavior::*f)()) {
    return [control, f] {
      if (control) (control.get()->*f)();
    };
  };
  ScreenKit::button(scene, panel, "Resume", {0, 120}, {520, 130}, ScreenKit::kGo, "RESUME",
                    act(&PlayControlBehavior::resume));
  ScreenKit::button(scene, panel, "Restart", {0, -50}, {520, 130}, ScreenKit::kNeutral, "RESTART",
                    act(&PlayControlBehavior::restart));
  ScreenKit::button(scene, panel, "Options", {0, -220}, {520, 130}, ScreenKit::kNeutral, "OPTIONS",
                    act(&PlayControlBehavior::showOptions));
  Animator& anim = o.addComponent<Animator>();
  anim.addShowHide(0.2f);
  anim.updateMode = Animator::UpdateMode::UnscaledTime;
  return o.addComponent<ScreenBehavior>();
}

// The first level's hint, on a dark band above the grid, clear of the aim line.
void addLaunchHint(Scene& scene, SceneObject& canvas) {
  SceneObject& band = ScreenKit::rect(scene, &canvas, "LaunchHint", {0, 620}, {1000, 110});
  band.addComponent<UIImage>().color = kHintBackColor;
  band.getComponent<UIImage>()->raycastTarget = false;
  UILabel& text =
      ScreenKit::label(scene, band, "Text", {0, 0}, {960, 100}, 60, LaunchHintBehavior::kText);
  text.color = {1, 0.95f, 0.6f, 1};
  SceneObject& o = scene.createObject("LaunchHintControl");
  o.addComponent<LaunchHintBehavior>().hint = band;
}

void addAimLine(Scene& scene) {
  SceneObject& line = scene.createObject("AimLine");
  AimLineBehavior& aim = line.addComponent<AimLineBehavior>();
  for (int i = 0; i < kAimDots; ++i) {
    SceneObject& dot = scene.createObject("Dot", &line);
    // The dots fade along the line.
    const float alpha = kAimDotColor.a * (1 - 0.04f * static_cast<float>(i));
    dot.addComponent<MeshRenderer>().mesh =
        Mesh::prism(8, kAimDotRadius, kAimDotRadius, kAimDotColor.withAlpha(alpha));
    dot.setActive(false);
    aim.dots.push_back(dot);
  }
}

void addPlayControl(Scene& scene, SceneObject& canvas, GameMonitor& gm) {
  SceneObject& o = scene.createObject("PlayControl");
  PlayControlBehavior& control = o.addComponent<PlayControlBehavior>();
  gm.wiring().playControl = control;
  const Ref<PlayControlBehavior> ref = control;
  control.pausePanel = addPausePanel(scene, ref);
  control.pauseButton =
      addHudButton(scene, canvas, "PauseButton", {1, 1}, {-80, -70}, {120, 120}, "II", [ref] {
        if (ref) ref->pause();
      });
  control.speedButton = addHudButton(
      scene, canvas, "SpeedButton", {0.5f, 0}, {0, 210}, {240, 90}, ">> x1",
      [ref] {
        if (ref) ref->cycleSpeed();
      },
      &control.speedLabel);
}

}  // namespace

void GameUiBuilder::build(Scene& scene, GameMonitor& gm) {
  SceneObject& canvas = scene.createObject("GameCanvas");
  canvas.addComponent<Canvas>();
  gm.wiring().txtLevel = addLabel(scene, canvas, "Level", {0, 1}, {150, -74}, {260, 80}, 54);
  gm.wiring().txtScore = addLabel(scene, canvas, "Score", {0.5f, 1}, {0, -78}, {300, 88}, 72);
  // Left of the pause button.
  gm.wiring().txtPower = addLabel(scene, canvas, "Power", {1, 1}, {-290, -70}, {200, 90}, 44);
  // The level's score always equals the score in the middle: kept for the result screens, which
  // read it, but not drawn twice. The two numbers shown say what they are.
  gm.txtPower()->color.a = 0;
  addLabel(scene, canvas, "LevelCaption", {0, 1}, {150, -17}, {260, 30}, 30).text = "LEVEL";
  addLabel(scene, canvas, "ScoreCaption", {0.5f, 1}, {0, -17}, {300, 30}, 30).text = "SCORE";
  gm.wiring().imageVictory = addVictoryImage(scene, canvas);
  gm.wiring().levelUpEffect = addLevelUpBanner(scene, canvas);
  SceneObject& notes = scene.createObject(
      "Notifications", &ScreenKit::canvas(scene, "NotificationCanvas", kNotificationOrder));
  RectTransform& notesRect = notes.addComponent<RectTransform>();
  notesRect.setAnchors({0.5f, 0.82f}, {0.5f, 0.82f});
  gm.wiring().notificationContainer = notes;
  gm.wiring().notificationTemplate = notificationTemplate();
  const Ref<GameMonitor> monitor = gm;
  const auto icons = RewardPictures::icons();  // ..., triple ball, shoot ball, ...
  UIButton& triple =
      addItemButton(scene, canvas, "TripleBallButton", {0, 0}, {110, 110},
                    {0.3f, 0.75f, 0.45f, 0.9f}, icons[3], gm.wiring().txtTripleBallsItemNum);
  triple.onClick.addListener([monitor] {
    if (monitor) monitor->buttonTripleBallClicked();
  });
  UIButton& shoot =
      addItemButton(scene, canvas, "ShootBallButton", {1, 0}, {-110, 110},
                    {0.3f, 0.55f, 0.95f, 0.9f}, icons[4], gm.wiring().txtShootBallsItemNum);
  shoot.onClick.addListener([monitor] {
    if (monitor) monitor->buttonShootBallClicked();
  });
  addLaunchHint(scene, canvas);
  addAimLine(scene);
  addPlayControl(scene, canvas, gm);
}

void GameUiBuilder::wireFreezingScreens(Scene& scene, GameMonitor& gm) {
  PlayControlBehavior* control = gm.wiring().playControl.get();
  if (!control) return;
  for (const char* name :
       {UpgradeScreensBuilder::kUnlockedSkillPanel, UpgradeScreensBuilder::kUpgradeMenu}) {
    if (SceneObject* o = scene.find(name, true))
      control->freezingScreens.push_back(o->getComponent<ScreenBehavior>());
  }
}
