/*
 * Makes the recipes from which pick-ups and bullets are created during play. Each Template pairs a
 * name with a lambda that fills in the root object it is given, and wire() stores the five of them
 * in the controller's wiring. Both kinds go through movedBody() and trigger(), which give them a
 * dynamic body that does not rotate and a collider that reports overlaps without pushing, limited
 * by category and mask.
 */
#include "scenes/DropAndBulletTemplates.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/TrailRenderer.h"
#include "play/control/GameMonitor.h"
#include "play/field/BulletBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "scenes/CollisionBits.h"

namespace {
constexpr float kDropDepth = 0.06f;
constexpr Vec2 kBulletSize{0.04f, 0.14f};
constexpr float kBulletTrailSeconds = 0.12f;
const Color kBulletColor{1, 0.45f, 0.25f, 1};

struct DropLook {
  const char* name;
  const char* mark;
  Color color;
};

// Each listed kind returns from inside the switch; a value outside the cases falls to the end and
// gets a white disc marked "?".
DropLook lookOf(DropableType type) {
  switch (type) {
    case DropableType::TripleBall:
      return {"DropTripleBall", "x3", {0.75f, 0.35f, 1, 1}};
    case DropableType::ShootBall:
      return {"DropShootBall", "+3", {0.3f, 0.9f, 0.45f, 1}};
    case DropableType::Coin:
      return {"DropCoin", "$", {1, 0.8f, 0.15f, 1}};
    case DropableType::PushBack:
      return {"DropPushBack", "^", {0.3f, 0.7f, 1, 1}};
  }
  return {"Drop", "?", Color::white()};
}

// Moved by its own step, not by forces: a dynamic body, so the kinematic pad meets it.
Rigidbody2D::Def movedBody() {
  Rigidbody2D::Def d;
  d.type = Rigidbody2D::Type::Dynamic;
  d.fixedRotation = true;
  return d;
}

// The mask names the categories the object wants to meet. A pick-up asks for 0x0002: the pad's
// 0x0002 & 0x0002 is non-zero and passes, a ball's 0x0010 & 0x0002 is 0 and is ignored.
Collider2D::Def trigger(Collider2D::Def d, uint16_t category, uint16_t mask) {
  d.isTrigger = true;
  d.categoryBits = category;
  d.maskBits = mask;
  return d;
}
}  // namespace

Template DropAndBulletTemplates::dropItem(DropableType type) {
  const DropLook look = lookOf(type);
  // Captured by value, since the lambda runs after dropItem() has returned and its locals are
  // gone.
  return Template(look.name, [type, look](SceneObject& root) {
    root.setTag("DropItem");
    root.addComponent<Rigidbody2D>(movedBody());
    root.addComponent<Collider2D>(trigger(Collider2D::Def::circle(kDropRadius),
                                          CollisionBits::kDropItem, CollisionBits::kPad));
    root.addComponent<MeshRenderer>().mesh = Mesh::prism(16, kDropRadius, kDropDepth, look.color);
    SceneObject& label = root.scene().createObject("Mark", &root);
    // Tied to the disc's depth, so a thicker disc moves its mark along with it.
    label.transform().localPosition = {0, 0, -kDropDepth};
    TextLabel3D& t = label.addComponent<TextLabel3D>();
    t.text = look.mark;
    t.size = 0.11f;
    t.color = {0.1f, 0.1f, 0.15f, 1};
    DropItemBehavior& d = root.addComponent<DropItemBehavior>();
    d.type = type;
    // With 0.0015 added per step, a pick-up starting from rest needs 30 steps to reach 0.045.
    d.maxYSpeed = kDropMaxSpeed;
    d.ySpeedAccel = kDropAccel;
  });
}

Template DropAndBulletTemplates::bullet() {
  return Template("Bullet", [](SceneObject& root) {
    root.setTag("Bullet");
    Rigidbody2D::Def def = movedBody();
    // The velocity is part of the body's definition, so the bullet moves upwards from its creation
    // with no separate launch call.
    def.velocity = {0, kBulletMuzzleSpeed};
    Rigidbody2D& body = root.addComponent<Rigidbody2D>(def);
    root.addComponent<Collider2D>(trigger(Collider2D::Def::box(kBulletSize), CollisionBits::kBullet,
                                          CollisionBits::kDefault));
    root.addComponent<MeshRenderer>().mesh =
        Mesh::box({kBulletSize.x, kBulletSize.y, kBulletSize.x}, kBulletColor);
    SceneObject& trail = root.scene().createObject("Trail", &root);
    TrailRenderer& t = trail.addComponent<TrailRenderer>();
    // At the muzzle speed of 2 units a second, 0.12 s leaves a trail about 0.24 units long.
    t.time = kBulletTrailSeconds;
    t.startWidth = kBulletSize.x;
    t.startColor = kBulletColor.withAlpha(0.7f);
    t.endColor = kBulletColor.withAlpha(0);
    BulletBehavior& b = root.addComponent<BulletBehavior>();
    b.rBody = body;
    b.trail = trail;
  });
}

// The kinds are listed by hand: a new DropableType needs a line and a wiring field here as well as
// a case in lookOf().
void DropAndBulletTemplates::wire(GameMonitor& gm) {
  gm.wiring().dropItemTripleBallTemplate = dropItem(DropableType::TripleBall);
  gm.wiring().dropItemShootBallTemplate = dropItem(DropableType::ShootBall);
  gm.wiring().dropItemCoinTemplate = dropItem(DropableType::Coin);
  gm.wiring().dropItemPushBackTemplate = dropItem(DropableType::PushBack);
  gm.wiring().bulletTemplate = bullet();
}
