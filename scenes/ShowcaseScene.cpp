/*
 * Sets up a small physics and UI demo and hands its builder to the engine under the scene's name.
 * The builder places the camera, closes a box of four walls, fills the upper part with tilted
 * blocks and drops balls in below them, then adds the canvas. The particle burst is made before
 * the UI because the button's click handler holds on to it. A director object presses that button
 * on a timer through injected input, so the particles also fire with nobody at the controls.
 */
#include "scenes/ShowcaseScene.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {
// Half the inner size of the box. The walls are placed outside these limits, so the free space is
// 3.8 x 6.4 units.
constexpr float kHalfWidth = 1.9f;
constexpr float kHalfHeight = 3.2f;
constexpr float kBallRadius = 0.08f;

// The camera stands on the negative z side, so whatever has to appear in front gets a negative z,
// like the block numbers and the burst.
void addCamera(Scene& s) {
  SceneObject& o = s.createObject("Main Camera");
  o.setTag("MainCamera");
  o.transform().localPosition = {0, -1.03f, -7.03f};
  o.transform().localEulerAngles = {-12, 0, 0};
  auto& cam = o.addComponent<Camera>();
  cam.fieldOfView = 60;
  cam.backgroundColor = Color(0.06f, 0.07f, 0.12f);
}

void addWall(Scene& s, Vec2 center, Vec2 size) {
  SceneObject& o = s.createObject("wall");
  o.transform().localPosition = center;
  o.addComponent<Collider2D>(Collider2D::Def::box(size));
  o.addComponent<MeshRenderer>().mesh = Mesh::box({size.x, size.y, 0.3f}, Color(0.3f, 0.35f, 0.5f));
}

void addBlock(Scene& s, Vec2 at, Color color) {
  SceneObject& o = s.createObject("block");
  o.transform().localPosition = at;
  // The tilt deflects balls that fall straight down. The number is a child of the block, so it
  // tilts along with it.
  o.transform().localEulerAngles = {0, 0, 15};
  Collider2D::Def def = Collider2D::Def::box({0.5f, 0.5f});
  def.restitution = 1;
  o.addComponent<Collider2D>(def);
  o.addComponent<MeshRenderer>().mesh = Mesh::box({0.5f, 0.5f, 0.5f}, color);
  SceneObject& label = s.createObject("hp", &o);
  // The block is 0.5 deep, which puts its front face at -0.25; at -0.3 the number floats just in
  // front of it instead of inside.
  label.transform().localPosition = {0, 0, -0.3f};
  auto& text = label.addComponent<TextLabel3D>();
  // The number is only for show: nothing here counts it down when a ball hits.
  text.text = std::to_string(Random::range(5, 120));
  text.size = 0.22f;
}

void addBall(Scene& s, Vec2 at) {
  SceneObject& o = s.createObject("ball");
  o.transform().localPosition = at;
  Rigidbody2D::Def body;
  // Asks for continuous collision, so that a small fast ball does not skip through a collider
  // between two physics steps.
  body.isBullet = true;
  // The y part is at least 0.3, so the vector cannot be zero when it is normalized. Each ball
  // starts upwards at speed 4.5, whatever direction is drawn.
  body.velocity = Vec2{Random::range(-1.0f, 1.0f), Random::range(0.3f, 1.0f)}.normalized() * 4.5f;
  o.addComponent<Rigidbody2D>(body);
  Collider2D::Def shape = Collider2D::Def::circle(kBallRadius);
  shape.restitution = 1;
  shape.groupIndex = -1;  // balls pass through each other
  o.addComponent<Collider2D>(shape);
  auto& sprite = o.addComponent<SpriteRenderer>();
  sprite.size = {kBallRadius * 2, kBallRadius * 2};
  sprite.color = Color(1, 0.9f, 0.4f);
  auto& trail = o.addComponent<TrailRenderer>();
  trail.startWidth = kBallRadius * 1.6f;
  trail.startColor = Color(1, 0.6f, 0.2f, 0.8f);
  trail.time = 0.3f;
}

ParticleEffect& addBurst(Scene& s) {
  SceneObject& o = s.createObject("burst");
  o.transform().localPosition = {0, 1.5f, -0.4f};
  auto& fx = o.addComponent<ParticleEffect>();
  // Silent until the button's handler calls emit().
  fx.playOnAwake = false;
  fx.startSpeed = 3;
  fx.startLifetime = 0.8f;
  fx.startColor = Color(0.4f, 0.9f, 1);
  fx.gravity = 4;
  return fx;
}

RectTransform& uiRect(SceneObject& o, Vec2 anchor, Vec2 size, Vec2 offset) {
  auto& r = o.addComponent<RectTransform>();
  r.setAnchors(anchor, anchor);
  r.sizeDelta = size;
  r.anchoredPosition = offset;
  return r;
}

UILabel& addLabel(Scene& s, SceneObject& parent, const std::string& text, Vec2 anchor, Vec2 size,
                  Vec2 offset, float fontSize) {
  SceneObject& o = s.createObject("label", &parent);
  uiRect(o, anchor, size, offset);
  auto& l = o.addComponent<UILabel>();
  l.text = text;
  l.fontSize = fontSize;
  return l;
}

// Taps the burst button now and then through the real pointer path, so headless runs
// and screenshots show the button, the routing and the particles working.
class ShowcaseDirector : public Component {
 public:
  Ref<RectTransform> button;
  void start() override { startTask(tapLoop()); }

 private:
  // Waits, presses the middle of the button, releases one frame later and starts over. The frame
  // between keeps press and release from falling into the same input update. The loop ends for
  // good once the button is gone.
  FrameTask tapLoop() {
    for (;;) {
      co_await waitSeconds(1.5);
      if (!button) co_return;
      // Worked out anew for each tap, so a moved or resized button is still hit; the release
      // reuses the point of the press.
      const Vec2 at = (button->screenMin() + button->screenMax()) * 0.5f;
      Input::injectDown(at);
      co_await nextFrame();
      Input::injectUp(at);
    }
  }
};

void addUi(Scene& s, ParticleEffect& burst) {
  SceneObject& canvas = s.createObject("Canvas");
  canvas.addComponent<Canvas>();
  addLabel(s, canvas, "BRICKWAVE ENGINE", {0.5f, 1}, {1000, 120}, {0, -90}, 64);

  SceneObject& button = s.createObject("btnBurst", &canvas);
  RectTransform& buttonRect = uiRect(button, {0.5f, 0}, {520, 150}, {0, 140});
  s.createObject("director").addComponent<ShowcaseDirector>().button = &buttonRect;
  button.addComponent<UIImage>().color = Color(0.2f, 0.6f, 0.95f);
  // The handler outlives this function, so it captures a reference it can test by value and does
  // nothing once the effect is gone.
  Ref<ParticleEffect> fx(burst);
  button.addComponent<UIButton>().onClick.addListener([fx] {
    if (fx) fx->emit(60);
  });
  addLabel(s, button, "BURST", {0.5f, 0.5f}, {500, 140}, {}, 56);

  SceneObject& panel = s.createObject("panel", &canvas);
  uiRect(panel, {0.5f, 0.5f}, {640, 220}, {0, 520});
  panel.addComponent<UIImage>().color = Color(0.95f, 0.35f, 0.45f, 0.9f);
  addLabel(s, panel, "animated panel", {0.5f, 0.5f}, {600, 200}, {}, 48);
  auto& anim = panel.addComponent<Animator>();
  // The first and last keys of both properties are equal (0.85 and -4), so the two-second loop
  // restarts without a jump.
  anim.addState(AnimationClip("pulse", 2, true)
                    .key(AnimationClip::Property::Scale, 0, 0.85f)
                    .key(AnimationClip::Property::Scale, 1, 1.05f)
                    .key(AnimationClip::Property::Scale, 2, 0.85f)
                    .key(AnimationClip::Property::RotationZ, 0, -4)
                    .key(AnimationClip::Property::RotationZ, 1, 4)
                    .key(AnimationClip::Property::RotationZ, 2, -4));
  anim.play("pulse");
}

void build(Scene& s) {
  addCamera(s);
  // The side walls are 6.8 high: the inner 6.4 plus 0.2 for each horizontal wall, which closes the
  // corners. With its centre at -2 and a width of 0.2, the left wall's inner face is at -1.9.
  addWall(s, {-kHalfWidth - 0.1f, 0}, {0.2f, kHalfHeight * 2 + 0.4f});
  addWall(s, {kHalfWidth + 0.1f, 0}, {0.2f, kHalfHeight * 2 + 0.4f});
  addWall(s, {0, kHalfHeight + 0.1f}, {kHalfWidth * 2, 0.2f});
  addWall(s, {0, -kHalfHeight - 0.1f}, {kHalfWidth * 2, 0.2f});
  const Color colors[] = {
      {0.9f, 0.3f, 0.3f}, {0.3f, 0.8f, 0.4f}, {0.3f, 0.5f, 0.95f}, {0.95f, 0.75f, 0.2f}};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Columns run from x -1.4 to 1.4 and rows from y 1.0 to 2.4, above the balls' highest start
      // at -1.0. Colours follow row + col, so each diagonal shares one: row 2, column 3 gives 5 %
      // 4 = 1, the green.
      addBlock(s, {-1.4f + static_cast<float>(col) * 0.7f, 1.0f + static_cast<float>(row) * 0.7f},
               colors[(row + col) % 4]);
    }
  }
  for (int i = 0; i < 12; ++i)
    addBall(s, {Random::range(-1.5f, 1.5f), Random::range(-2.8f, -1.0f)});
  addUi(s, addBurst(s));
}
}  // namespace

void ShowcaseScene::registerWith(Engine& engine) {
  engine.registerScene(kName, build);
}
