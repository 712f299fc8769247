/*
 * Builds the state that skill and upgrade tests share, with helpers for unlock rules and animated
 * screens. A test sets levels or balances, calls the code under test, then reads the record or the
 * two counters. The record, the data folder and the log sink are global, so SetUp replaces them
 * and TearDown restores the sink and clears the folder. A derived fixture that overrides SetUp
 * must call this one first, because gm is null until then.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bus/SceneObjectExtension.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "play/control/GameMonitor.h"
#include "play/control/SkillUnlockManager.h"
#include "play/control/Topics.h"
#include "play/field/GameUtils.h"
#include "record/SkillContent.h"
#include "record/SkillUnlockData.h"
#include "record/UserLocalData.h"
#include "tests/support/TestWorld.h"

// A test world with a game controller (switched off, so only the calls made here reach it),
// a fresh player record saved to a folder of the tests' own, and counters of the unlock
// notifications and of "RefreshVictoryScreen" messages.
class SkillSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_skill_tests");
    std::filesystem::remove(GameUtils::savePath());
    // Notifications are counted by searching each log line for the marker text. The sink does not
    // pass lines on to the previous one.
    m_previousSink = Log::setSink([this](std::string_view line) {
      if (line.find(SkillUnlockManager::kNotification) != std::string_view::npos) ++notifications;
    });
    SceneObject& o = scene().createObject(std::string(GameMonitor::kObjectName));
    gm = &o.addComponent<GameMonitor>();
    gm->setEnabled(false);
    (void)Relay::SceneObjectExtension::Subscribe(*gm, Topics::kRefreshVictoryScreen,
                                                 [this] { ++refreshes; });
  }
  void TearDown() override {
    // The installed sink captures this fixture, so it must be gone before the fixture is
    // destroyed.
    Log::setSink(m_previousSink);
    DataFolder::setPath("");
  }

  Scene& scene() { return world.scene(); }
  static UserLocalData& player() { return UserLocalData::getInstance(); }
  // Writes the field directly: no price is paid, no rule is checked and no refresh is sent.
  static void setLevel(SkillType s, int level) { player().getSkillData(s)->skillLevel = level; }
  static bool unlocked(SkillType s) { return player().getSkillData(s)->isUnlocked; }

  // The evaluator with one child object per rule, wired into the controller.
  SkillUnlockManager& makeManager(const std::vector<UnlockRuleContent>& rules) {
    SceneObject& root = scene().createObject("SkillUnlockManager");
    for (const UnlockRuleContent& r : rules) {
      SkillUnlockData& d = scene().createObject("Rule", &root).addComponent<SkillUnlockData>();
      d.skillType = r.skillType;
      d.conditionType = r.conditionType;
      d.conditionValue = r.conditionValue;
      d.skillToUnlock = r.skillToUnlock;
    }
    // Added after its rules, so the children are already in place when the component is created.
    SkillUnlockManager& m = root.addComponent<SkillUnlockManager>();
    gm->wiring().skillUnlockManager = m;
    return m;
  }

  // A screen's show/hide pair, ending in its doneShow/doneHide.
  template <class Screen>
  static Animator& addAnimator(Screen& screen) {
    // The type of screen depends on the template parameter, so the call needs the template keyword
    // to parse.
    Animator& a = screen.sceneObject().template addComponent<Animator>();
    a.addShowHide();
    // The handlers keep a Ref and test it at each event, so an empty one calls nothing.
    const Ref<Screen> s = screen;
    a.on("doneShow", [s] {
      if (s) s->doneShow();
    });
    a.on("doneHide", [s] {
      if (s) s->doneHide();
    });
    screen.anim = a;
    return a;
  }

  // For example, rule(BallNum, 5, CloneNum) opens CloneNum once BallNum is seen at level 5.
  static UnlockRuleContent rule(SkillType watched, int threshold, SkillType target) {
    return {watched, SkillUnlockConditionType::SkillLevel, threshold, target};
  }

  TestWorld world;
  GameMonitor* gm = nullptr;
  int notifications = 0;
  int refreshes = 0;

 private:
  Log::Sink m_previousSink;
};
