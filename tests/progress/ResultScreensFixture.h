#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bus/SceneObjectExtension.h"
#include "menus/RateUsDialogBehavior.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"
#include "play/field/GameUtils.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/StageConfigBehavior.h"
#include "progress/EndGamePanelBehavior.h"
#include "progress/ItemGridBehavior.h"
#include "progress/UnlockPanelBehavior.h"
#include "record/RatingPromptSettings.h"
#include "record/UserLocalData.h"
#include "tests/support/TestWorld.h"

// Analytics events as the game sent them.
class RecordedAnalytics final : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    EventData data;
  };
  explicit RecordedAnalytics(std::shared_ptr<std::vector<Event>> out) : m_out(std::move(out)) {}
  void initializeSdk() override {}
  [[nodiscard]] bool isSdkInitialized() const override { return true; }
  void customEvent(std::string_view name, const EventData& data) override {
    m_out->push_back({std::string(name), data});
  }

 private:
  std::shared_ptr<std::vector<Event>> m_out;
};

// Counts the "StartGame" the bus delivers.
class StartGameCounter : public Component {
 public:
  void awake() override {
    (void)Relay::SceneObjectExtension::Subscribe(*this, Topics::kStartGame, [this] { ++count; });
  }
  int count = 0;
};

// A controller with one level, the defeat screen with its animator, the feature banner, the
// rating prompt and the item grid, built from the real components in a test world. Saves
// go to a folder of the test's own; analytics events and log lines are recorded.
class ResultScreensFixture : public ::testing::Test {
 protected:
  static constexpr int kAnimFrames = 30;  // a show or hide animation has run out

  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_result_screens");
    std::filesystem::remove(GameUtils::savePath());
    std::filesystem::remove(RatingPromptSettings::path());
    Services::setAnalytics(std::make_unique<RecordedAnalytics>(events));
    m_oldSink = Log::setSink([this](std::string_view l) { logLines.emplace_back(l); });
    gm = scene().createObject(std::string(GameMonitor::kObjectName)).addComponent<GameMonitor>();
    // One level without an image, so the controller can start and restart it.
    SceneObject& levels = scene().createObject("LevelConfigs");
    SceneObject& stage = scene().createObject("Stage", &levels);
    scene().createObject("Level", &stage).addComponent<LevelConfigBehavior>();
    stage.addComponent<StageConfigBehavior>();
    gm->wiring().levelConfigContainer = levels;
    SceneObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<Canvas>();
    m_canvas = canvas;
    gm->wiring().txtPower = uiObject("Power", &canvas).addComponent<UILabel>();
    startGames = scene().createObject("Counter").addComponent<StartGameCounter>();
    buildUnlockBanner();
    rate = screen<RateUsDialogBehavior>("RateUsDialog");
    itemGrid = uiObject("ItemGrid", &canvas).addComponent<ItemGridBehavior>();
    endGame = resultScreen<EndGamePanelBehavior>("EndGamePanel");
    world.step();  // the controller's first frame starts the level
  }
  void TearDown() override {
    Log::setSink(m_oldSink);
    Services::reset();
    DataFolder::setPath("");
    Time::setTimeScale(1);
  }

  SceneObject& uiObject(const std::string& name, SceneObject* parent) {
    SceneObject& o = scene().createObject(name, parent);
    o.addComponent<RectTransform>();
    return o;
  }
  // A screen object with its show/hide animator added first, as the builders do.
  template <class Screen>
  Screen& screen(const std::string& name) {
    SceneObject& o = uiObject(name, m_canvas.get());
    o.addComponent<Animator>().addShowHide();
    return o.addComponent<Screen>();
  }
  template <class Screen>
  Screen& resultScreen(const std::string& name) {
    scene().beginBatch();
    Screen& s = screen<Screen>(name);
    SceneObject& o = s.sceneObject();
    s.txtLevelNum = uiObject("Score", &o).template addComponent<UILabel>();
    s.txtGoldNum = uiObject("Gold", &o).template addComponent<UILabel>();
    s.txtDiamondNum = uiObject("Diamond", &o).template addComponent<UILabel>();
    s.btnPiggyBank = uiObject("PiggyBank", &o).template addComponent<UIButton>();
    s.btnWheel = uiObject("Wheel", &o).template addComponent<UIButton>();
    s.rate = rate;
    s.itemGrid = itemGrid;
    scene().endBatch();
    return s;
  }
  void buildUnlockBanner() {
    UnlockPanelBehavior& b = screen<UnlockPanelBehavior>("UnlockPanel");
    b.listUnlockedFeaturesSprite = {1, 2, 3};
    b.listUnlockedFeaturesName = {"Piggy bank", "Wheel of fortune", "Challenges"};
    b.unlockedFeatureName = uiObject("Name", &b.sceneObject()).addComponent<UILabel>();
    unlockPanel = b;
  }
  // Opens a screen the way the controller does and lets its show task finish.
  void showAndSettle(ResultScreenBehavior& s) {
    (void)gm->startTask(s.showTask());
    world.step(kAnimFrames);
  }
  [[nodiscard]] std::vector<RecordedAnalytics::Event> eventsNamed(const std::string& n) const {
    std::vector<RecordedAnalytics::Event> out;
    for (const auto& e : *events) {
      if (e.name == n) out.push_back(e);
    }
    return out;
  }
  static UserLocalData& player() { return UserLocalData::getInstance(); }
  Scene& scene() { return world.scene(); }

  TestWorld world;
  std::shared_ptr<std::vector<RecordedAnalytics::Event>> events =
      std::make_shared<std::vector<RecordedAnalytics::Event>>();
  std::vector<std::string> logLines;
  Ref<GameMonitor> gm;
  Ref<StartGameCounter> startGames;
  Ref<UnlockPanelBehavior> unlockPanel;
  Ref<RateUsDialogBehavior> rate;
  Ref<ItemGridBehavior> itemGrid;
  Ref<EndGamePanelBehavior> endGame;

 private:
  Ref<SceneObject> m_canvas;
  Log::Sink m_oldSink;
};
