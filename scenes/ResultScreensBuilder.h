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
  // Under the stage panel's canvas, so a result screen fading out never covers the stage
  // panel that its button opened.
  static constexpr int kScreenOrder = 7;
  static constexpr int kDialogOrder = 22;

  // The screens' object names, and the names of the buttons on them that are found by name.
  static constexpr const char* kVictoryPanel = "VictoryPanel";
  static constexpr const char* kEndGamePanel = "EndGamePanel";
  static constexpr const char* kRewardPanel = "RewardPanel";
  static constexpr const char* kWatchAdMenu = "WatchAdMenu";
  static constexpr const char* kItemGrid = "ItemGrid";
  static constexpr const char* kRateUsDialog = "RateUsDialog";
  static constexpr const char* kNext = "Next";                // victory: the next level
  static constexpr const char* kRetry = "Retry";              // defeat: the level again
  static constexpr const char* kStages = "Stages";            // both: on through the stage panel
  static constexpr const char* kItems = "Items";              // both: the item grid
  static constexpr const char* kWatchReplay = "WatchReplay";  // both: the attempt's replay
  static constexpr const char* kKeepReplay = "KeepReplay";    // both: kept past the last 20
  static constexpr const char* kWatch = "Watch";              // the two video offers
  static constexpr const char* kNoThanks = "NoThanks";        // the two video offers
  static constexpr const char* kLater = "Later";              // the rating prompt
  static constexpr const char* kThanksOk = "ThanksOK";        // the rating prompt's thanks
  static constexpr const char* kCountdown = "Countdown";      // the continue offer's closing time

  // Both result screens' buttons of the reward screens.
  static constexpr const char* kPiggyBank = "PiggyBank";
  static constexpr const char* kWheel = "Wheel";
  static constexpr const char* kVip = "Vip";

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
