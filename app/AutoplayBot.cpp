#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "play/BallBehavior.h"
#include "play/ObstacleBehavior.h"
#include "play/PadBehavior.h"
#include "menus/ChallengeItemBehavior.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/services/AdOverlay.h"
#include "platform/ui/Animator.h"
#include "platform/render/Camera.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIToggle.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "progress/DialogOverdriveBehavior.h"
#include "progress/EndGamePanelBehavior.h"
#include "progress/ItemGridBehavior.h"
#include "progress/LevelUpItem.h"
#include "progress/RewardPanelBehavior.h"
#include "progress/UnlockPanelBehavior.h"
#include "progress/UnlockedSkillPanelBehavior.h"
#include "progress/UpgradeMenuBehavior.h"
#include "record/UserLocalData.h"
#include "progress/VictoryPanelBehavior.h"
#include "progress/WatchAdMenuBehavior.h"

AutoplayBot& AutoplayBot::install(Scene& scene, AutoplayOptions options) {
  return scene.createObject("AutoplayBot").addComponent<AutoplayBot>(std::move(options));
}

AutoplayBot::AutoplayBot(AutoplayOptions options)
    : m_options(std::move(options)), m_writer(m_options.reportFile) {}

bool AutoplayBot::finished() const {
  return m_options.levels > 0 && static_cast<int>(m_attempts.size()) >= m_options.levels;
}

std::optional<float> AutoplayBot::predictCrossingX(Vec2 pos, Vec2 vel, float y, float left,
                                                   float right) {
  if (vel.y >= 0 || right <= left) return std::nullopt;
  const float t = (pos.y - y) / -vel.y;
  // Unfold the walls: the reflected path is the straight one folded into [left, right].
  const float width = right - left;
  float u = std::fmod(pos.x + vel.x * std::max(t, 0.0f) - left, 2 * width);
  if (u < 0) u += 2 * width;
  if (u > width) u = 2 * width - u;
  return left + u;
}

void AutoplayBot::update() {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm || finished()) return;
  if (m_releaseAt) {
    Input::injectUp(*m_releaseAt);
    m_releaseAt.reset();
    return;
  }
  watchAttempt(*gm);
  if (finished()) return;
  if (SceneObject* top = screenOnTop()) {
    answer(*top);
    return;
  }
  m_screen = {};
  if (gm->isPlaying) steer(*gm);
}

void AutoplayBot::watchAttempt(GameMonitor& gm) {
  if (!m_inAttempt) {
    // A level is under way once the field is in play with no screen over it.
    if (gm.isPlaying && !screenOnTop()) beginAttempt(gm);
    return;
  }
  ++m_frames;
  m_maxBalls = std::max(m_maxBalls, static_cast<int>(gm.listBall.size()));
  const bool offerUp = gm.adMenu && gm.adMenu->isShowing;
  if (m_offerUp && !offerUp && gm.isPlaying) m_continued = true;  // the video continued it
  m_offerUp = offerUp;
  if (m_released && !gm.hasStarted && !gm.isPlaying) finishAttempt(gm);
}

void AutoplayBot::beginAttempt(GameMonitor& gm) {
  m_inAttempt = true;
  m_released = false;
  m_frames = 0;
  m_maxBalls = 0;
  // The level on the field: after a replay "next" plays the furthest level, not the replayed.
  m_level = gm.currentLevelConfig ? gm.currentLevelConfig->level : gm.currentPlayingLevel;
  m_continued = false;
  m_offerUp = false;
  m_goldAtStart = UserLocalData::getInstance().gold;
}

void AutoplayBot::finishAttempt(GameMonitor& gm) {
  ReportEntry r;
  r.level = m_level;
  r.blocksLeft = static_cast<int>(gm.listObstacle.size());
  r.victory = r.blocksLeft == 0;
  r.frames = m_frames;
  r.score = gm.score;
  r.gold = UserLocalData::getInstance().gold - m_goldAtStart;
  r.maxBalls = m_maxBalls;
  r.continued = m_continued;
  r.bonusGold = gm.bonusGold;
  r.challenges = m_challenges;
  m_attempts.push_back(r);
  m_inAttempt = false;
  m_challenges = 0;
  try {
    m_writer.append(r);
  } catch (const std::runtime_error& e) {
    // The run goes on without its report rather than dying mid-level.
    std::fprintf(stderr, "brickwave: %s; no more report lines are written\n", e.what());
    m_writer = ReportWriter("");
  }
  if (m_options.printProgress) std::printf("%s\n", r.progressLine().c_str());
  if (onAttempt) onAttempt(r);
}

namespace {
// The screens the bot answers, the one drawn on top first.
constexpr const char* kScreens[] = {"RateUsDialog",       "DialogOverdrive", "UnlockPanel",
                                    "UnlockedSkillPanel", "UpgradeMenu",     "ItemGrid",
                                    "RewardPanel",        "WatchAdMenu",     "VictoryPanel",
                                    "EndGamePanel",       "SelectStagePanel"};

// The skills that win levels first, bought one level each in turn while the gold lasts.
constexpr SkillType kWanted[] = {SkillType::BallDamage, SkillType::BallNum, SkillType::CloneNum,
                                 SkillType::PadSize};

template <class T>
std::optional<bool> showingFlag(const SceneObject& o) {
  if (const T* screen = o.getComponent<T>()) return screen->isShowing;
  return std::nullopt;
}

// A screen is up from its show until its hide starts.
bool isUp(const SceneObject& o) {
  if (!o.activeInHierarchy()) return false;
  for (const std::optional<bool> flag :
       {showingFlag<SelectStagePanelBehavior>(o), showingFlag<ItemGridBehavior>(o),
        showingFlag<WatchAdMenuBehavior>(o), showingFlag<RewardPanelBehavior>(o),
        showingFlag<EndGamePanelBehavior>(o), showingFlag<UnlockPanelBehavior>(o),
        showingFlag<UnlockedSkillPanelBehavior>(o), showingFlag<DialogOverdriveBehavior>(o),
        showingFlag<UpgradeMenuBehavior>(o)}) {
    if (flag) return *flag;
  }
  const Animator* anim = o.getComponent<Animator>();
  return !(anim && anim->isPlaying("hide"));
}

SceneObject* findButton(SceneObject& root, const std::string& name) {
  for (UIButton* b : root.getComponentsInChildren<UIButton>()) {
    if (b->sceneObject().name() == name) return &b->sceneObject();
  }
  return nullptr;
}
}  // namespace

SceneObject* AutoplayBot::screenOnTop() {
  if (m_screenObjects.empty()) {
    for (const char* name : kScreens) m_screenObjects.emplace_back(scene().find(name, true));
  }
  for (const Ref<SceneObject>& o : m_screenObjects) {
    if (o && isUp(*o)) return o.get();
  }
  return nullptr;
}

void AutoplayBot::answer(SceneObject& screen) {
  if (m_screen.get() != &screen) {
    m_screen = screen;
    m_screenFrames = 0;
    m_presses = 0;
    m_toBuy.assign(std::begin(kWanted), std::end(kWanted));
    m_lastBuy.reset();
    return;
  }
  if (++m_screenFrames < kSettleFrames) return;
  const std::string& name = screen.name();
  if (name == "RewardPanel" || name == "WatchAdMenu") return answerVideoOffer(screen);
  if (name == "SelectStagePanel") return answerStagePanel(screen);
  if (auto* victory = screen.getComponent<VictoryPanelBehavior>()) {
    return answerResultScreen(*victory, "Next");
  }
  if (auto* defeat = screen.getComponent<EndGamePanelBehavior>()) {
    return answerResultScreen(*defeat, "Retry");
  }
  // A dialog: its closing button, again if a press changed nothing.
  static constexpr std::pair<const char*, const char*> kCloses[] = {
      {"RateUsDialog", "Later"}, {"DialogOverdrive", "Cancel"}, {"UnlockPanel", "OK"}};
  const char* close = "Close";
  for (const auto& [dialog, button] : kCloses) {
    if (name == dialog) close = button;
  }
  if ((m_screenFrames - kSettleFrames) % kSettleFrames == 0) press(screen, close);
}

void AutoplayBot::answerVideoOffer(SceneObject& screen) {
  // The video plays over the offer; its result closes the offer or leaves it open.
  if (const SceneObject* video = scene().find(AdOverlay::kObjectName, true);
      video && video->activeInHierarchy()) {
    return;
  }
  if (m_presses == 0) {
    if (press(screen, "Watch")) ++m_presses;
    m_screenFrames = kSettleFrames;
    return;
  }
  // No video came, or it failed or was skipped: decline, as a player would in the end.
  const int waited = m_screenFrames - kSettleFrames;
  if (waited >= kVideoPatienceFrames && waited % kSettleFrames == 0) press(screen, "NoThanks");
}

void AutoplayBot::answerResultScreen(ResultScreenBehavior& screen, const char* goOn) {
  if (m_options.buyUpgrades && buyNextLevel(screen)) return;
  if (m_presses == 0) ++m_resultScreens;
  // Now and then the stage panel instead of the straight way on.
  const char* button = m_resultScreens % kStagesEvery == 0 ? "Stages" : goOn;
  if (m_presses == 0 || m_screenFrames % kSettleFrames == 0) {
    press(screen.sceneObject(), button);
    ++m_presses;
  }
}

bool AutoplayBot::buyNextLevel(ResultScreenBehavior& screen) {
  UserLocalData& data = UserLocalData::getInstance();
  if (m_lastBuy) {
    const auto [skill, before] = *m_lastBuy;
    m_lastBuy.reset();
    m_toBuy.pop_front();
    // Bought: its turn comes again after the others. Too dear: it waits for the next screen.
    if (data.getSkillLevel(skill) > before) m_toBuy.push_back(skill);
  }
  while (!m_toBuy.empty()) {
    const SkillType skill = m_toBuy.front();
    const SkillLevelData* record = data.getSkillData(skill);
    LevelUpItem* row = nullptr;
    for (const Ref<LevelUpItem>& r : screen.listLevelUpItem) {
      if (r && r->skillType == skill) row = r.get();
    }
    // Past the normal levels the row offers overdrive, which the bot leaves alone.
    if (row && record && record->isUnlocked && row->sceneObject().activeInHierarchy() &&
        record->skillLevel < static_cast<int>(row->moneyCost.size())) {
      if (press(row->sceneObject(), "Buy")) {
        m_lastBuy = {skill, record->skillLevel};
        return true;
      }
    }
    m_toBuy.pop_front();
  }
  return false;
}

void AutoplayBot::answerStagePanel(SceneObject& screen) {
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
  m_challenges = static_cast<int>(
      std::count_if(challenges.begin(), challenges.end(),
                    [](const ChallengeItemBehavior* c) { return c->toggle && c->toggle->isOn(); }));
  if (panel->btnStart && panel->btnStart->isInteractable()) press(panel->btnStart->sceneObject());
  ++m_presses;
}

bool AutoplayBot::press(SceneObject& root, const std::string& button) {
  const SceneObject* b = findButton(root, button);
  if (b) press(*b);
  return b != nullptr;
}

void AutoplayBot::press(const SceneObject& button) {
  const RectTransform* r = button.getComponent<RectTransform>();
  if (!r) return;
  const Vec2 centre = (r->screenMin() + r->screenMax()) * 0.5f;
  Input::injectMove(centre);
  Input::injectDown(centre);
  m_releaseAt = centre;
}

std::optional<float> AutoplayBot::targetX(GameMonitor& gm) const {
  // Balls already past the pad are lost; the lowest one still above it comes first.
  const BallBehavior* lowest = nullptr;
  for (const Ref<BallBehavior>& b : gm.listBall) {
    if (!b || !b->rBody || b->rBody->velocity().y >= 0) continue;
    if (b->transform().position().y < kPadY) continue;
    if (!lowest || b->transform().position().y < lowest->transform().position().y) lowest = b.get();
  }
  if (!lowest) return std::nullopt;
  return predictCrossingX(lowest->transform().position().xy(), lowest->rBody->velocity(),
                          kPadY + kContactRise, kFieldLeft, kFieldRight);
}

void AutoplayBot::steer(GameMonitor& gm) {
  if (!gm.hasStarted) {
    // Ready: the pad rests in the middle, then one release sends the balls.
    const std::optional<Vec2> p = pointAt(gm, {0, kPadY, 0});
    // Where the pointer goes, not where it was: that may be a button of a closing screen.
    if (p && m_inAttempt && m_frames > 2) {
      Input::injectDown(*p);
      Input::injectUp(*p);
      m_released = true;
    }
    return;
  }
  if (const std::optional<float> x = targetX(gm)) pointAt(gm, {*x, kPadY, 0});
}

std::optional<Vec2> AutoplayBot::pointAt(GameMonitor& gm, Vec3 world) {
  const Camera* cam = gm.cam ? gm.cam.get() : Camera::main();
  if (!cam) return std::nullopt;
  const Vec3 s = cam->worldToScreenPoint(world);
  Input::injectMove({s.x, s.y});
  return Vec2{s.x, s.y};
}
