/*
 * Puts the whole game scene together from content records. registerWith() gives the engine a
 * function that calls build(), and build() creates the controller first and then runs the part
 * builders in order, with gm.wiring() as the shared place where many of them leave references to
 * what they made. Blocks and balls are not created here but described as templates, while stages,
 * levels and unlock rules become objects that carry their settings. The order matters in two ways:
 * some steps look up by name what earlier ones created, and some parent components must be added
 * after their children.
 */
#include "scenes/GameSceneBuilder.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/PointerTarget2D.h"
#include "play/control/GameMonitor.h"
#include "play/control/LevelListBehavior.h"
#include "play/control/SkillUnlockManager.h"
#include "play/field/BallBehavior.h"
#include "play/field/FieldGeometry.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/StageConfigBehavior.h"
#include "play/field/TouchAreaBehavior.h"
#include "record/GameContent.h"
#include "record/RewardContent.h"
#include "record/SkillContent.h"
#include "record/SkillUnlockData.h"
#include "scenes/CollisionBits.h"
#include "scenes/CrossPromotionBuilder.h"
#include "scenes/DropAndBulletTemplates.h"
#include "scenes/GamePadBuilder.h"
#include "scenes/GameSoundBuilder.h"
#include "scenes/GameUiBuilder.h"
#include "scenes/OptionsScreenBuilder.h"
#include "scenes/PlayFieldFxBuilder.h"
#include "scenes/ResultScreensBuilder.h"
#include "scenes/RewardScreensBuilder.h"
#include "scenes/StagePanelBuilder.h"
#include "scenes/UpgradeScreensBuilder.h"

namespace {
// The tilt and field of view put the pad about a fifth of the way up a 9:16 portrait
// screen and the grid in the upper half, with the walls just inside the screen edges.
constexpr Vec3 kCameraTilt{-26, 0, 0};
constexpr float kFieldOfView = 58;
constexpr float kWallThickness = 0.6f;
constexpr float kWallHeight = 14;
constexpr float kBlockDepth = 0.2f;
constexpr float kTrailSeconds = 0.25f;
constexpr int kBallCollisionGroup = -1;  // balls pass through each other
const Color kWallColor{0.16f, 0.2f, 0.3f, 1};
const Color kBallColor{1, 0.95f, 0.8f, 1};

Rigidbody2D::Def bodyDef(Rigidbody2D::Type type) {
  Rigidbody2D::Def d;
  d.type = type;
  return d;
}

// Shared by walls, blocks and balls. With no friction a glancing hit does not drag on the ball,
// and with restitution 1 it leaves as fast as it came.
Collider2D::Def bouncy(Collider2D::Def d) {
  d.friction = 0;
  d.restitution = 1;
  return d;
}

// pos is the centre of the wall, not a corner. Collider and mesh take the same size, so what is
// seen is also what the balls hit.
void addWall(Scene& scene, SceneObject& parent, const char* name, Vec3 pos, Vec2 size) {
  SceneObject& w = scene.createObject(name, &parent);
  w.transform().localPosition = pos;
  w.addComponent<Collider2D>(bouncy(Collider2D::Def::box(size)));
  w.addComponent<MeshRenderer>().mesh = Mesh::box({size.x, size.y, 0.3f}, kWallColor);
}

// The end colour is the start colour at alpha 0, so particles fade out without changing hue. max
// caps how many can be alive at once in this effect.
ParticleEffect& addBurst(Scene& scene, SceneObject& parent, const std::string& name, Color c,
                         int max) {
  SceneObject& o = scene.createObject(name, &parent);
  ParticleEffect& e = o.addComponent<ParticleEffect>();
  e.startColor = c;
  e.endColor = c.withAlpha(0);
  e.startLifetime = 0.5f;
  e.startSpeed = 1.5f;
  e.startSize = 0.08f;
  e.maxParticles = max;
  return e;
}
}  // namespace

void GameSceneBuilder::registerWith(Engine& engine) {
  // Loading here, not at the first build, so bad content stops the start-up.
  (void)GameContent::shared();
  (void)SkillContent::shared();
  (void)RewardContent::shared();
  engine.registerScene(kSceneName, [](Scene& s) { build(s, GameContent::shared()); });
}

// For callers that bring their own levels but want the shipped skills, as FullFieldScenario does.
void GameSceneBuilder::build(Scene& scene, const GameContent& content) {
  build(scene, content, SkillContent::shared());
}

void GameSceneBuilder::build(Scene& scene, const GameContent& content, const SkillContent& skills) {
  // The controller has to exist before anything else, since the steps below are given gm and fill
  // in its wiring.
  SceneObject& root = scene.createObject(std::string(GameMonitor::kObjectName));
  GameMonitor& gm = root.addComponent<GameMonitor>();
  buildCamera(scene, gm);
  buildWalls(scene);
  buildEffects(scene, gm, content);
  GamePadBuilder::build(scene, gm);
  buildLevels(scene, gm, content);
  DropAndBulletTemplates::wire(gm);
  buildUnlockRules(scene, gm, skills);
  GameUiBuilder::build(scene, gm);
  UpgradeScreensBuilder::build(scene, skills);
  StagePanelBuilder::build(scene, gm);
  RewardScreensBuilder::build(scene, gm);
  ResultScreensBuilder::build(scene, gm, skills);
  PlayFieldFxBuilder::build(scene, gm, content);
  GameSoundBuilder::build(scene, gm);
  OptionsScreenBuilder::build(scene, gm);
  GameUiBuilder::wireFreezingScreens(scene, gm);
  // Must stay below PlayFieldFxBuilder and ResultScreensBuilder: it finds the MORE GAMES button
  // and the rating prompt by name, and would silently skip them if they were not there yet.
  CrossPromotionBuilder::buildForGame(scene, content);
  SceneObject& touch = scene.createObject("TouchArea");
  touch.addComponent<PointerTarget2D>();
  touch.addComponent<TouchAreaBehavior>();
}

void GameSceneBuilder::buildCamera(Scene& scene, GameMonitor& gm) {
  SceneObject& o = scene.createObject("Main Camera");
  o.setTag("MainCamera");
  o.transform().localPosition = FieldGeometry::kCameraPos;
  o.transform().localEulerAngles = kCameraTilt;
  Camera& cam = o.addComponent<Camera>();
  cam.fieldOfView = kFieldOfView;
  gm.wiring().cam = cam;
}

void GameSceneBuilder::buildWalls(Scene& scene) {
  SceneObject& field = scene.createObject("Field");
  // Each wall's centre is moved outwards by half its thickness, 0.3, so its inner face lies
  // exactly on kWallX. The ceiling is shifted the same way and has its lower face on kCeilingY.
  const float half = kWallThickness * 0.5f;
  // Puts the top of the side walls at kCeilingY, from where they reach 14 units down.
  const float midY = FieldGeometry::kCeilingY - kWallHeight * 0.5f;
  addWall(scene, field, "WallLeft", {-FieldGeometry::kWallX - half, midY, 0},
          {kWallThickness, kWallHeight});
  addWall(scene, field, "WallRight", {FieldGeometry::kWallX + half, midY, 0},
          {kWallThickness, kWallHeight});
  // Wide enough to cover the tops of both side walls as well, which leaves no gap in the corners
  // for a ball to slip through.
  addWall(scene, field, "Ceiling", {0, FieldGeometry::kCeilingY + half, 0},
          {2 * (FieldGeometry::kWallX + kWallThickness), kWallThickness});
  // Below the pad: bullets end here; balls and pick-ups pass through and leave the view.
  SceneObject& land = scene.createObject("Land", &field);
  land.setTag("Land");
  land.transform().localPosition = {0, FieldGeometry::kLandY, 0};
  Collider2D::Def d = Collider2D::Def::box({2 * FieldGeometry::kWallX, 0.2f});
  // No category is set, so the land keeps the default one, which is the category the bullets' mask
  // asks for.
  d.isTrigger = true;
  land.addComponent<Collider2D>(d);
}

void GameSceneBuilder::buildEffects(Scene& scene, GameMonitor& gm, const GameContent& content) {
  SceneObject& fx = scene.createObject("Effects");
  gm.wiring().effects.receiveItem = addBurst(scene, fx, "ReceiveItem", {1, 0.9f, 0.3f, 1}, 200);
  gm.wiring().effects.ballhit1 = addBurst(scene, fx, "BallHit1", {1, 1, 1, 1}, 400);
  gm.wiring().effects.ballhit2 = addBurst(scene, fx, "BallHit2", {1, 0.8f, 0.4f, 1}, 600);
  gm.wiring().effects.bullethit = addBurst(scene, fx, "BulletHit", {1, 0.4f, 0.3f, 1}, 300);
  gm.wiring().effects.specialSkill1 = addBurst(scene, fx, "SpecialSkill1", {0.5f, 0.8f, 1, 1}, 100);
  gm.wiring().effects.specialSkill2 = addBurst(scene, fx, "SpecialSkill2", {1, 1, 1, 1}, 100);
  // One destruction burst per particle index the block kinds use, in their colours.
  int count = 0;
  // The list is sized by the highest index, not by the number of kinds: indices 0, 2 and 2 give
  // count 3. Indices must not be negative, as they are used directly as positions below.
  for (const BlockKind& k : content.blocks) count = std::max(count, k.destroyParticleIndex + 1);
  gm.wiring().effects.destroyParticles.resize(count);
  for (const BlockKind& k : content.blocks) {
    // Kinds may share an index, and the first one listed creates the burst and sets its colour.
    // With indices 0, 2 and 2, slots 0 and 2 are filled, the third kind reuses slot 2, and slot 1
    // stays empty.
    Ref<ParticleEffect>& slot = gm.wiring().effects.destroyParticles[k.destroyParticleIndex];
    if (!slot)
      slot = addBurst(scene, fx, "Destroy" + std::to_string(k.destroyParticleIndex), k.color, 300);
  }
}

Template GameSceneBuilder::blockTemplate(const BlockKind& kind) {
  // The kind is copied into the lambda, so the template stays usable after the content it came
  // from is gone.
  return Template(kind.name, [kind](SceneObject& root) {
    root.setTag("Obstacle");
    root.addComponent<Rigidbody2D>(bodyDef(Rigidbody2D::Type::Static));
    // Blocks are one unit across, whether a box of 1 by 1 or a circle of radius 0.5, so their size
    // on the field has to come from the object's scale. The mesh below repeats the same measures
    // and must change with them.
    root.addComponent<Collider2D>(
        bouncy(kind.round ? Collider2D::Def::circle(0.5f) : Collider2D::Def::box({1, 1})));
    MeshRenderer& mesh = root.addComponent<MeshRenderer>();
    mesh.mesh = kind.round ? Mesh::prism(20, 0.5f, kBlockDepth, kind.color)
                           : Mesh::box({1, 1, kBlockDepth}, kind.color);
    ObstacleBehavior& o = root.addComponent<ObstacleBehavior>();
    o.isBreakable = kind.breakable;
    o.destroyParticleIndex = kind.destroyParticleIndex;
    o.vertexColor = kind.color;
    o.meshFilter = mesh;
    // An unbreakable block ends here without a hit point label, and its txtHp stays unset.
    // Anything that both sorts of block need must go above this line.
    if (!kind.breakable) return;
    SceneObject& label = root.scene().createObject("HP", &root);
    label.transform().localPosition = {0, 0, -kBlockDepth};
    TextLabel3D& t = label.addComponent<TextLabel3D>();
    t.size = 0.15f;
    t.color = Color::white();
    o.txtHp = t;
  });
}

Template GameSceneBuilder::ballTemplate() {
  return Template("Ball", [](SceneObject& root) {
    Rigidbody2D::Def def = bodyDef(Rigidbody2D::Type::Dynamic);
    // Asks for swept collision tests against moving bodies too, so a fast ball is not carried past
    // the pad between two steps.
    def.isBullet = true;
    def.fixedRotation = true;
    Rigidbody2D& body = root.addComponent<Rigidbody2D>(def);
    Collider2D::Def d = bouncy(Collider2D::Def::circle(FieldGeometry::kBallRadius));
    // Colliders that share a negative group never collide, whatever their categories and masks
    // say.
    d.groupIndex = kBallCollisionGroup;
    // A category of its own keeps balls out of the other masks: 0x0010 & 0x0001 is 0 for a bullet
    // and 0x0010 & 0x0002 is 0 for a pick-up.
    d.categoryBits = CollisionBits::kBall;
    root.addComponent<Collider2D>(d);
    root.addComponent<MeshRenderer>().mesh =
        Mesh::prism(12, FieldGeometry::kBallRadius, FieldGeometry::kBallRadius, kBallColor);
    SceneObject& trail = root.scene().createObject("Trail", &root);
    TrailRenderer& t = trail.addComponent<TrailRenderer>();
    t.time = kTrailSeconds;
    // 1.2 times the radius is 60 percent of the ball's diameter, so the trail starts narrower than
    // the ball.
    t.startWidth = FieldGeometry::kBallRadius * 1.2f;
    t.startColor = kBallColor.withAlpha(0.6f);
    t.endColor = kBallColor.withAlpha(0);
    BallBehavior& b = root.addComponent<BallBehavior>();
    b.rBody = body;
    b.trail = trail;
  });
}

void GameSceneBuilder::buildLevels(Scene& scene, GameMonitor& gm, const GameContent& content) {
  gm.wiring().padding = content.padding;
  SceneObject& start = scene.createObject("StartPos");
  start.transform().localPosition = content.startPos;
  gm.wiring().startPos = start;
  gm.wiring().gridContainer = scene.createObject("Grid");
  gm.wiring().ballContainer = scene.createObject("Balls");
  // Templates are added in the order of content.blocks, so a position in this list is the number
  // of the block kind. Sorting or skipping entries here would make the same number stand for
  // another block.
  for (const BlockKind& k : content.blocks)
    gm.wiring().listObstacleTemplate.push_back(blockTemplate(k));
  gm.wiring().ballTemplate = ballTemplate();
  SceneObject& container = scene.createObject("LevelConfigs");
  gm.wiring().levelConfigContainer = container;
  // Counts on across stages: with ten levels in the first stage, the second stage opens with
  // "Level 11".
  int n = 0;
  for (const StageContent& s : content.stages) {
    SceneObject& stage = scene.createObject(s.name, &container);
    for (const LevelContent& l : s.levels) {
      SceneObject& level = scene.createObject("Level " + std::to_string(++n), &stage);
      // One component per level carries its settings, copied field by field, so a new setting in
      // LevelContent has no effect in the scene until it gets a line here.
      LevelConfigBehavior& c = level.addComponent<LevelConfigBehavior>();
      c.stageSprite = l.picture;
      c.balSpeed = l.balSpeed;
      c.baseHP = l.baseHP;
      c.obstacleDropCooldown = l.obstacleDropCooldown;
      c.pushBackItemChance = l.pushBackItemChance;
      c.listChallenge = l.challenges;
      c.help = l.help;
    }
    // Added last: the stage collects its levels when it wakes.
    stage.addComponent<StageConfigBehavior>().look = s.look;
    stage.addComponent<LevelListBehavior>();
  }
}

void GameSceneBuilder::buildUnlockRules(Scene& scene, GameMonitor& gm, const SkillContent& skills) {
  SceneObject& manager = scene.createObject("SkillUnlockManager");
  for (const UnlockRuleContent& r : skills.unlockRules) {
    // Each rule gets an object of its own under the manager. They are all named "Rule", so a
    // search by name cannot tell them apart.
    SkillUnlockData& d = scene.createObject("Rule", &manager).addComponent<SkillUnlockData>();
    d.skillType = r.skillType;
    d.conditionType = r.conditionType;
    d.conditionValue = r.conditionValue;
    d.skillToUnlock = r.skillToUnlock;
  }
  // Added after its rules: it collects them when it wakes.
  gm.wiring().skillUnlockManager = manager.addComponent<SkillUnlockManager>();
}
