#pragma once

class GameMonitor;
class ItemGridBehavior;
class EndGamePanelBehavior;
class RateUsDialogBehavior;
class VictoryPanelBehavior;
class Scene;
class SceneObject;
class SkillContent;

// The screens around a level attempt's end, wired into the controller: the victory and
// defeat screens with their level-up rows, the item reward panel, the continue offer, the
// item grid overlay and the rating prompt; and the in-play indicators (skill points, danger
// line). The victory image and the level-up banner are the in-play overlay's. Build it after
// the upgrade screens, whose feature banner and skill panel the victory screen opens.
class ResultScreensBuilder {
 public:
  static constexpr int kScreenOrder = 12;
  static constexpr int kDialogOrder = 22;

  // With the shared skill content for the level-up rows.
  static void build(Scene& scene, GameMonitor& gm);
  static void build(Scene& scene, GameMonitor& gm, const SkillContent& skills);

 private:
  static void buildIndicators(Scene& scene, SceneObject& canvas, GameMonitor& gm);
  static VictoryPanelBehavior& buildVictoryPanel(Scene& scene, SceneObject& canvas, GameMonitor& gm,
                                                 const SkillContent& skills);
  static EndGamePanelBehavior& buildEndGamePanel(Scene& scene, SceneObject& canvas, GameMonitor& gm,
                                                 const SkillContent& skills,
                                                 VictoryPanelBehavior& victoryPanel);
  static void buildRewardPanel(Scene& scene, SceneObject& canvas, GameMonitor& gm);
  static void buildWatchAdMenu(Scene& scene, SceneObject& canvas, GameMonitor& gm);
  static ItemGridBehavior& buildItemGrid(Scene& scene, SceneObject& canvas);
  static RateUsDialogBehavior& buildRatePrompt(Scene& scene, SceneObject& canvas);
};
