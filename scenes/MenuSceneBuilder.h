#pragma once
#include <string>

class DailyRewardPanelBehavior;
class Engine;
class Scene;
class SceneObject;

// The menu scene "Menu": the game's name, the play button, the daily reward panel with its
// seven day items and collect button, the "_GM" fader, and MainMenuBehavior, created last
// so the panel it may open has closed itself first.
class MenuSceneBuilder {
 public:
  static constexpr const char* kSceneName = "Menu";
  // Object names the bot and the tests press and look for.
  static constexpr const char* kPlay = "Play";
  static constexpr const char* kDailyRewardPanel = "DailyRewardPanel";
  static constexpr const char* kCollect = "Collect";
  static constexpr int kDailyRewardOrder = 10;

  static void registerWith(Engine& engine);
  static void build(Scene& scene);

  // The text of day pDay's item: what it pays, one line each.
  [[nodiscard]] static std::string rewardText(int pDay);

 private:
  static DailyRewardPanelBehavior& buildDailyReward(Scene& scene);
  static void buildDayItem(Scene& scene, SceneObject& panel, int day);
};
