/*
 * Builds the pad as one kinematic object with its guns, clone counter, energy slider and glow as
 * children, so all of them follow it and their positions are in the pad's own units. build() makes
 * the parent first, because each child is created under it, and then hands the parts to
 * PadBehavior. The controller gets the counter's label and, at the very end, the finished pad.
 */
#include "scenes/GamePadBuilder.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "play/control/GameMonitor.h"
#include "play/field/FieldGeometry.h"
#include "play/field/GunBehavior.h"
#include "play/field/PadBehavior.h"
#include "scenes/CollisionBits.h"

namespace {
// The pad's own units: 2 by 0.5, drawn at the scale init() gives it (kPadScale per unit,
// wider with the PadSize skill).
constexpr Vec2 kPadSize{2, 2 * FieldGeometry::kPadHalfHeight / FieldGeometry::kPadScale};
constexpr Vec3 kPadStart{0, FieldGeometry::kPadY, 0};
constexpr Vec3 kSliderScale{0.004f, 0.004f, 1};  // canvas units to world units
const Color kPadColor{0.95f, 0.95f, 1, 1};
const Color kGunColor{0.6f, 0.65f, 0.75f, 1};

// x is in pad units, where the pad reaches from -1 to 1. At unit local scale a gun 0.25 wide
// placed at 0.8 covers 0.675 to 0.925, just inside the pad's end.
GunBehavior& addGun(Scene& scene, SceneObject& pad, const char* name, float x, SkillType side) {
  SceneObject& g = scene.createObject(name, &pad);
  g.transform().localPosition = {x, 0.5f, 0};
  g.addComponent<MeshRenderer>().mesh = Mesh::box({0.25f, 0.6f, 0.25f}, kGunColor);
  GunBehavior& gun = g.addComponent<GunBehavior>();
  gun.pType = side;
  // The size the gun has on a pad without PadSize levels.
  gun.defaultScale = {FieldGeometry::kPadScale, FieldGeometry::kPadScale, 1};
  return gun;
}

UISlider& addSlider(Scene& scene, SceneObject& canvasObject) {
  canvasObject.addComponent<Canvas>().setRenderMode(Canvas::RenderMode::WorldSpace);
  // At kSliderScale these 100 by 12 canvas units come to 0.4 by 0.048. The RectTransform is
  // fetched or added, which works whether or not the Canvas has brought one along.
  canvasObject.getOrAddComponent<RectTransform>().sizeDelta = {100, 12};
  SceneObject& back = scene.createObject("PowerSlider", &canvasObject);
  back.addComponent<RectTransform>().stretch();
  UIImage& backImage = back.addComponent<UIImage>();
  backImage.color = {0, 0, 0, 0.5f};
  // Neither image of the bar takes pointer hits, and the slider is not interactable: it only
  // displays a value, and a finger on it is not caught by the bar.
  backImage.raycastTarget = false;
  SceneObject& fill = scene.createObject("Fill", &back);
  RectTransform& fillRect = fill.addComponent<RectTransform>();
  fillRect.stretch();
  UIImage& fillImage = fill.addComponent<UIImage>();
  fillImage.color = {1, 0.85f, 0.2f, 1};
  fillImage.raycastTarget = false;
  UISlider& slider = back.addComponent<UISlider>();
  slider.interactable = false;
  // The slider shows its value by resizing this rectangle inside the background, so the fill must
  // stay a child of the background.
  slider.fillRect = fillRect;
  return slider;
}
}  // namespace

void GamePadBuilder::build(Scene& scene, GameMonitor& gm) {
  SceneObject& o = scene.createObject("Pad");
  o.setTag("Pad");
  o.transform().localPosition = kPadStart;
  o.transform().localScale = {FieldGeometry::kPadScale, FieldGeometry::kPadScale, 1};
  Rigidbody2D::Def def;
  // Kinematic, so code moves the pad and the balls that strike it cannot push it away.
  def.type = Rigidbody2D::Type::Kinematic;
  // Blocks are static bodies: without this a block stepping onto the pad would go unseen.
  def.useFullKinematicContacts = true;
  Rigidbody2D& body = o.addComponent<Rigidbody2D>(def);
  Collider2D::Def d = Collider2D::Def::box(kPadSize);
  // Full restitution, so a ball does not lose speed in the bounce.
  d.restitution = 1;
  // Pick-ups have only this category in their mask; with the default one they would fall through
  // the pad.
  d.categoryBits = CollisionBits::kPad;
  o.addComponent<Collider2D>(d);
  o.addComponent<MeshRenderer>().mesh = Mesh::box({kPadSize.x, kPadSize.y, 0.4f}, kPadColor);
  PadBehavior& pad = o.addComponent<PadBehavior>();
  pad.rBody = body;
  pad.leftGun = addGun(scene, o, "LeftGun", -0.8f, SkillType::LeftGun);
  pad.rightGun = addGun(scene, o, "RightGun", 0.8f, SkillType::RightGun);

  SceneObject& counter = scene.createObject("CloneCounter", &o);
  // Half of the pad's 0.4 depth is 0.2, so on a mesh centred on the object the label stands 0.05
  // clear of the face.
  counter.transform().localPosition = {0, 0, -0.25f};
  TextLabel3D& label = counter.addComponent<TextLabel3D>();
  label.size = 0.11f;
  label.color = {0.1f, 0.1f, 0.2f, 1};
  // The counter is shared out: the pad gets the whole object, the controller below gets only its
  // text.
  pad.cloneCounter = counter;
  gm.wiring().cloneNum = label;

  SceneObject& canvas = scene.createObject("CanvasSlider", &o);
  canvas.transform().localPosition = {0, 1.4f, 0};
  pad.canvasSlider = canvas;
  // The scale is handed to the pad as a value; the canvas's own transform is not scaled here.
  pad.canvasSliderDefaultScale = kSliderScale;
  pad.powerSlider = addSlider(scene, canvas);

  SceneObject& glow = scene.createObject("EnergyGlow", &o);
  ParticleEffect& e = glow.addComponent<ParticleEffect>();
  e.startColor = {1, 0.85f, 0.3f, 0.8f};
  e.startSpeed = 0.3f;
  e.startSize = 0.04f;
  e.startLifetime = 0.6f;
  pad.energyParticle = e;
  gm.wiring().pad = pad;
}
