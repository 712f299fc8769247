#pragma once

class GameContent;
class GameMonitor;
class Scene;
class SceneObject;
class Template;

// The feel of the play field, wired into the controller: the camera shaker, the special
// skill's slow-motion overlay, the pooled wave ring, the scrolling star background, the
// sibling app's button and link, and the upgrade menu reference. The special skill starts
// the slow motion; the overlay's "show" ends it three real seconds later, and its "hide"
// (also played when a level ends) puts time back to full speed if slow motion still holds it.
class PlayFieldFxBuilder {
 public:
  static constexpr const char* kOverlayName = "SpecialSkillOverlay";
  static constexpr const char* kCrossButtonName = "MoreGamesButton";
  static constexpr float kSlowMotionRealSeconds = 3;

  // After the screens are built: the upgrade menu is found by name.
  static void build(Scene& scene, GameMonitor& gm, const GameContent& content);

 private:
  static void buildShaker(Scene& scene, GameMonitor& gm);
  static void buildOverlay(Scene& scene, SceneObject& canvas, GameMonitor& gm);
  static void buildWaveEffects(Scene& scene, GameMonitor& gm);
  static void buildBackground(Scene& scene, GameMonitor& gm);
  static void buildCrossButton(Scene& scene, SceneObject& canvas, GameMonitor& gm);
  [[nodiscard]] static Template waveRingTemplate();
};
