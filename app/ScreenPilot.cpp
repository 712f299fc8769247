#include "app/ScreenPilot.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/AttemptRecorder.h"
#include "menus/ChallengeItemBehavior.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/services/AdOverlay.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIToggle.h"
#include "play/control/ScreenBehavior.h"
#include "progress/LevelUpItem.h"
#include "progress/ResultScreenBehavior.h"
#include "record/UserLocalData.h"
#include "scenes/ResultScreensBuilder.h"
#include "scenes/RewardScreensBuilder.h"
#include "scenes/ScreenKit.h"
#include "scenes/StagePanelBuilder.h"
#include "scenes/UpgradeScreensBuilder.h"

namespace {
// How a screen tells that it is up: from its show until its hide starts.
enum class Shows {
  ByFlag,  // the screen base's isShowing
  // Active and not playing "hide": the victory screen is answered from its first frame, a
  // frame before its flag, as the seeded runs have always played it.
  WhileNotFading,
};
enum class Answer { Dialog, VideoOffer, StagePanel, ResultScreen, Reward };

struct KnownScreen {
  const char* name;
  Shows shows;
  Answer answer;
  const char* button = nullptr;  // a dialog's closing button; a result screen's way on
};

using RS = ResultScreensBuilder;
using US = UpgradeScreensBuilder;
// The screens the pilot answers, in the order it takes them when several are up: dialogs
// before the screens they open over. The order is the bot's, not the draw order (the reward
// panel draws over the unlock banner, yet the banner is taken first); seeded runs rely on it.
constexpr KnownScreen kScreens[] = {
    {RS::kRateUsDialog, Shows::ByFlag, Answer::Dialog, RS::kLater},
    {US::kDialogOverdrive, Shows::ByFlag, Answer::Dialog, US::kCancel},
    {US::kUnlockPanel, Shows::ByFlag, Answer::Dialog, US::kOk},
    {US::kUnlockedSkillPanel, Shows::ByFlag, Answer::Dialog, ScreenKit::kClose},
    {US::kUpgradeMenu, Shows::ByFlag, Answer::Dialog, ScreenKit::kClose},
    {RS::kItemGrid, Shows::ByFlag, Answer::Dialog, ScreenKit::kClose},
    {RS::kRewardPanel, Shows::ByFlag, Answer::VideoOffer},
    {RS::kWatchAdMenu, Shows::ByFlag, Answer::VideoOffer},
    {RewardScreensBuilder::kWheelPanel, Shows::ByFlag, Answer::Reward},
    {RewardScreensBuilder::kPiggyBankPanel, Shows::ByFlag, Answer::Reward},
    {RewardScreensBuilder::kVipPanel, Shows::ByFlag, Answer::Reward},
    {RS::kVictoryPanel, Shows::WhileNotFading, Answer::ResultScreen, RS::kNext},
    {RS::kEndGamePanel, Shows::ByFlag, Answer::ResultScreen, RS::kRetry},
    {StagePanelBuilder::kStagePanel, Shows::ByFlag, Answer::StagePanel},
};

const KnownScreen* knownAs(const SceneObject& screen) {
  const auto* k = std::find_if(std::begin(kScreens), std::end(kScreens),
                               [&](const KnownScreen& s) { return screen.name() == s.name; });
  return k == std::end(kScreens) ? nullptr : k;
}

bool isUp(const SceneObject& o, Shows shows) {
  if (!o.activeInHierarchy()) return false;
  if (shows == Shows::ByFlag) {
    const ScreenBehavior* screen = o.getComponent<ScreenBehavior>();
    return screen && screen->isShowing;
  }
  const Animator* anim = o.getComponent<Animator>();
  return !(anim && anim->isPlaying("hide"));
}

const SceneObject* findButton(const SceneObject& root, const char* name) {
  for (const UIButton* b : root.getComponentsInChildren<UIButton>()) {
    if (b->sceneObject().name() == name) return &b->sceneObject();
  }
  return nullptr;
}

// A result screen's level-up rows and the player's record, as the buying policy reads them.
class RowShop final : public BuyingPolicy::Shop {
 public:
  explicit RowShop(const ResultScreenBehavior& screen) : m_screen(screen) {}

  [[nodiscard]] int level(SkillType skill) const override {
    return UserLocalData::getInstance().getSkillLevel(skill);
  }
  [[nodiscard]] bool sells(SkillType skill) const override {
    const SkillLevelData* record = UserLocalData::getInstance().getSkillData(skill);
    const LevelUpItem* row = rowOf(skill);
    // Past the normal levels the row offers overdrive, which the bot leaves alone.
    return row && record && record->isUnlocked && row->sceneObject().activeInHierarchy() &&
           record->skillLevel < static_cast<int>(row->moneyCost.size()) && buyButton(skill);
  }
  [[nodiscard]] const SceneObject* buyButton(SkillType skill) const {
    const LevelUpItem* row = rowOf(skill);
    return row ? findButton(row->sceneObject(), US::kBuy) : nullptr;
  }

 private:
  // The last row for the skill, should a screen hold two.
  [[nodiscard]] const LevelUpItem* rowOf(SkillType skill) const {
    const LevelUpItem* row = nullptr;
    for (const Ref<LevelUpItem>& r : m_screen.listLevelUpItem) {
      if (r && r->skillType == skill) row = r.get();
    }
    return row;
  }

  const ResultScreenBehavior& m_screen;
};
}  // namespace

SceneObject* ScreenPilot::topScreen(const Scene& scene) {
  if (m_screens.empty()) {
    for (const KnownScreen& k : kScreens) m_screens.emplace_back(scene.find(k.name, true));
  }
  for (size_t i = 0; i < m_screens.size(); ++i) {
    if (m_screens[i] && isUp(*m_screens[i], kScreens[i].shows)) return m_screens[i].get();
  }
  return nullptr;
}

void ScreenPilot::answer(SceneObject& screen, AttemptRecorder& attempts) {
  if (m_screen.get() != &screen) {
    m_screen = screen;
    m_screenFrames = 0;
    m_presses = 0;
    m_policy.restart();
    m_rewards.restart();
    return;
  }
  const KnownScreen* known = knownAs(screen);
  if (++m_screenFrames < kSettleFrames || !known) return;
  switch (known->answer) {
    case Answer::Dialog:
      return answerDialog(screen, known->button);
    case Answer::VideoOffer:
      return answerVideoOffer(screen);
    case Answer::StagePanel:
      return answerStagePanel(screen, attempts);
    case Answer::ResultScreen:
      if (auto* result = screen.getComponent<ResultScreenBehavior>()) {
        answerResultScreen(*result, known->button);
      }
      return;
    case Answer::Reward:
      return m_rewards.answer(
          screen, m_screenFrames - kSettleFrames, attempts,
          [this](const SceneObject& root, const char* button) { return press(root, button); });
  }
}

void ScreenPilot::answerDialog(SceneObject& screen, const char* close) {
  // Its closing button, again if a press changed nothing.
  if ((m_screenFrames - kSettleFrames) % kSettleFrames == 0) press(screen, close);
}

void ScreenPilot::answerVideoOffer(SceneObject& screen) {
  // The video plays over the offer; its result closes the offer or leaves it open.
  if (const SceneObject* video = screen.scene().find(AdOverlay::kObjectName, true);
      video && video->activeInHierarchy()) {
    return;
  }
  if (m_presses == 0) {
    if (press(screen, RS::kWatch)) ++m_presses;
    m_screenFrames = kSettleFrames;
    return;
  }
  // No video came, or it failed or was skipped: decline, as a player would in the end.
  const int waited = m_screenFrames - kSettleFrames;
  if (waited >= kVideoPatienceFrames && waited % kSettleFrames == 0) press(screen, RS::kNoThanks);
}

void ScreenPilot::answerResultScreen(ResultScreenBehavior& screen, const char* goOn) {
  // The reward screens first: what they pay may buy more.
  if (const char* reward = RewardCollector::dueButton(screen);
      reward && m_rewardAsks < kMaxRewardAsks) {
    if ((m_screenFrames - kSettleFrames) % kSettleFrames == 0 &&
        press(screen.sceneObject(), reward))
      ++m_rewardAsks;
    return;
  }
  if (m_buyUpgrades && buyNextLevel(screen)) return;
  if (m_presses == 0) {
    ++m_resultScreens;
    m_rewardAsks = 0;
  }
  // Now and then the stage panel instead of the straight way on.
  const char* button = m_resultScreens % kStagesEvery == 0 ? RS::kStages : goOn;
  if (m_presses == 0 || m_screenFrames % kSettleFrames == 0) {
    press(screen.sceneObject(), button);
    ++m_presses;
  }
}

bool ScreenPilot::buyNextLevel(const ResultScreenBehavior& screen) {
  const RowShop shop(screen);
  const std::optional<SkillType> skill = m_policy.next(shop);
  if (!skill) return false;
  press(*shop.buyButton(*skill));
  return true;
}

void ScreenPilot::answerStagePanel(SceneObject& screen, AttemptRecorder& attempts) {
  SelectStagePanelBehavior* panel = screen.getComponent<SelectStagePanelBehavior>();
  if (!panel || (m_screenFrames - kSettleFrames) % kSettleFrames != 0) return;
  std::vector<ChallengeItemBehavior*> challenges;
  if (panel->challengeItemContainer) {
    challenges = panel->challengeItemContainer->getComponentsInChildren<ChallengeItemBehavior>();
  }
  // On every other panel that offers challenges, the first of them included, one is taken.
  if (m_presses == 0 && !challenges.empty() && m_challengePanels++ % kChallengesEvery == 0 &&
      challenges.front()->toggle && !challenges.front()->toggle->isOn()) {
    press(challenges.front()->sceneObject());
    ++m_presses;
    return;
  }
  attempts.setChallenges(static_cast<int>(std::count_if(
      challenges.begin(), challenges.end(),
      [](const ChallengeItemBehavior* c) { return c->toggle && c->toggle->isOn(); })));
  if (panel->btnStart && panel->btnStart->isInteractable()) press(panel->btnStart->sceneObject());
  ++m_presses;
}

bool ScreenPilot::press(const SceneObject& root, const char* button) {
  const SceneObject* b = findButton(root, button);
  if (b) press(*b);
  return b != nullptr;
}

void ScreenPilot::press(const SceneObject& button) {
  const RectTransform* r = button.getComponent<RectTransform>();
  if (!r) return;
  const Vec2 centre = (r->screenMin() + r->screenMax()) * 0.5f;
  Input::injectMove(centre);
  Input::injectDown(centre);
  m_releaseAt = centre;
}

bool ScreenPilot::releasePress() {
  if (!m_releaseAt) return false;
  Input::injectUp(*m_releaseAt);
  m_releaseAt.reset();
  return true;
}
