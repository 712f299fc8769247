#pragma once
#include "platform/core/Template.h"

class Engine;
class GameContent;
class GameMonitor;
class Scene;
class SceneObject;
class SkillContent;
struct BlockKind;

// Builds the game scene "MainGame": the tilted camera, walls, ceiling and the "Land"
// collider, the pad with its guns, clone counter and energy slider, the block and ball
// templates, the in-play labels and buttons, the touch area, and one stage and level
// configuration object per content entry, all wired into the controller (GameMonitor).
// The field's numbers come from GameContent; the look is set here.
class GameSceneBuilder {
 public:
  static constexpr const char* kSceneName = "MainGame";

  // Registers "MainGame", built from GameContent::shared() and SkillContent::shared(),
  // which are loaded now: throws ContentError naming the file and the field or pixel when
  // the content is bad.
  static void registerWith(Engine& engine);
  // Builds the scene's objects from content (copied into the objects as it goes); the
  // skill unlock rules come from skills.
  static void build(Scene& scene, const GameContent& content, const SkillContent& skills);
  // As above with the shipped skill content.
  static void build(Scene& scene, const GameContent& content);

  [[nodiscard]] static Template blockTemplate(const BlockKind& kind);
  [[nodiscard]] static Template ballTemplate();

 private:
  static void buildCamera(Scene& scene, GameMonitor& gm);
  static void buildWalls(Scene& scene);
  static void buildEffects(Scene& scene, GameMonitor& gm, const GameContent& content);
  static void buildLevels(Scene& scene, GameMonitor& gm, const GameContent& content);
  static void buildUnlockRules(Scene& scene, GameMonitor& gm, const SkillContent& skills);
};
