#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

class BallBehavior;
class BulletBehavior;
class DropItemBehavior;
class LevelConfigBehavior;
class ObstacleBehavior;
class PadBehavior;
class Scene;
struct FieldEffects;
enum class DropableType;

// The controller as the play-field entities see it: what they read before they move or
// react, and the operations they report back through. The entities sit below the controller
// (GameMonitor, the one in the game), so this is all they know of it. It is the component on
// the scene object named kObjectName.
class FieldHost : public Component {
 public:
  static constexpr std::string_view kObjectName = "GameMonitor";

  // The controller of that scene: looked up by name the first time, then kept by the scene
  // until it is destroyed. Null while the scene has none.
  [[nodiscard]] static FieldHost* in(Scene& scene);

  // Entities move and react only while both hold.
  [[nodiscard]] virtual bool isPlaying() const = 0;
  [[nodiscard]] virtual bool hasStarted() const = 0;
  // The level being played; null before the first start.
  [[nodiscard]] virtual LevelConfigBehavior* currentLevelConfig() const = 0;
  [[nodiscard]] virtual int currentPlayingLevel() const = 0;
  // A level is on the field and waits for the player's release: the stage panel is closed
  // and play is neither frozen nor paused.
  [[nodiscard]] virtual bool awaitsRelease() const = 0;
  [[nodiscard]] virtual PadBehavior* pad() const = 0;
  [[nodiscard]] virtual const FieldEffects& effects() const = 0;

  // Each remove takes the entry out of its list, then destroys the object.
  virtual void removeBall(BallBehavior& ball) = 0;
  virtual void removeObstacle(ObstacleBehavior& block) = 0;
  virtual void removeDropable(DropItemBehavior& d) = 0;
  virtual void removeBullet(BulletBehavior& b) = 0;
  virtual void createDropItem(Vec3 pos, DropableType type) = 0;
  virtual void createBullet(Vec3 pos, bool isRight) = 0;
  virtual void addScore(int bonus) = 0;
  // A ball bounced off the pad: one clone queued while the pad's budget lasts.
  virtual void shootBall(Vec3 pos) = 0;
  virtual void tripleAllBalls() = 0;
  virtual void shoot3Balls() = 0;
  virtual void specialSkill() = 0;
  virtual void pushBackItem() = 0;
  // The light shake of a sliding block.
  virtual void moveShake() = 0;
  // A ball or bullet hit a breakable block (the pace's idle clock starts again).
  virtual void blockHit() = 0;
  virtual void showWatchAdMenu() = 0;
  virtual void endGame() = 0;

  // The touch area, the on-screen buttons and the level-up banner.
  virtual void touchDown(Vec3 position) = 0;
  virtual void touchUp(Vec3 position) = 0;
  virtual void mouseOverButton() = 0;
  virtual void mouseOutButton() = 0;
  virtual void levelUpShowComplete() = 0;
  virtual void levelUpHideComplete() = 0;
};
