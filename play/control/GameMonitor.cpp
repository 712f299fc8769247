/*
 * Connects the scene's callbacks, buttons and entities to the parts that do the work. It builds
 * the parts, hands them the shared wiring, play state and challenges, and from then on forwards
 * nearly every call to one of them. Control enters in three ways: the start callback sets up the
 * level flow, the frame callback runs the field step, and pointer or entity calls go straight to
 * the part concerned. Functions that return a task leave it to the caller to start, while the few
 * that start one run it on this controller.
 */
#include "play/control/GameMonitor.h"

#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "play/control/BallSupply.h"
#include "play/control/BlockField.h"
#include "play/control/BonusRewards.h"
#include "play/control/DropsAndBullets.h"
#include "play/control/FieldStep.h"
#include "play/control/GridBuilder.h"
#include "play/control/GridThrowBack.h"
#include "play/control/Hud.h"
#include "play/control/LevelCatalogue.h"
#include "play/control/LevelFlow.h"
#include "play/control/LevelOutcome.h"
#include "play/control/OfflineGold.h"
#include "play/control/PlayControlBehavior.h"
#include "play/control/ScreenBehavior.h"
#include "play/control/SkillUnlockManager.h"
#include "play/control/SlowMotion.h"
#include "play/decor/CameraShake.h"
#include "play/decor/SoundManager.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/PadBehavior.h"
#include "record/RecordStore.h"
#include "services/CrossLink.h"

// Members are built in the order the header declares them, whatever the order here, so a part that
// takes another by reference must be declared after it. The wiring is filled only after this
// constructor has run; a part may keep a reference to it here but must not read its contents yet.
GameMonitor::GameMonitor()
    : m_catalogue(std::make_unique<LevelCatalogue>()),
      m_shake(std::make_unique<CameraShake>(m_wiring.shaker, m_wiring.cam)),
      m_hud(std::make_unique<Hud>(*this, m_wiring)),
      m_blocks(std::make_unique<BlockField>(m_wiring, m_state, m_challenges, *m_shake)),
      m_grid(std::make_unique<GridBuilder>(*this, m_wiring, m_state, m_challenges, *m_blocks)),
      m_supply(std::make_unique<BallSupply>(*this, m_wiring, *m_hud)),
      m_drops(std::make_unique<DropsAndBullets>(*this, m_wiring)),
      m_slowMotion(std::make_unique<SlowMotion>(m_wiring)),
      m_wave(std::make_unique<GridThrowBack>(m_wiring, *m_blocks)),
      m_outcome(std::make_unique<LevelOutcome>(
          *this, m_wiring,
          LevelOutcome::Parts{m_state, m_challenges, *m_catalogue, *m_grid, *m_supply, *m_blocks,
                              *m_hud, *m_shake})),
      m_step(std::make_unique<FieldStep>(
          *this, m_wiring,
          FieldStep::Parts{m_state, *m_supply, *m_blocks, *m_drops, *m_outcome, *m_hud})),
      m_flow(std::make_unique<LevelFlow>(
          *this, m_wiring,
          LevelFlow::Parts{m_state, m_challenges, *m_catalogue, *m_grid, *m_supply, *m_blocks,
                           *m_drops, *m_outcome, *m_hud})),
      m_bonus(std::make_unique<BonusRewards>(*this, m_wiring)) {}

// Defined here because unique_ptr needs the complete type of each part to delete it, and the
// header only forward-declares them. The parts go in reverse order, so none outlives a part it
// refers to.
GameMonitor::~GameMonitor() = default;

GameMonitor* GameMonitor::in(Scene& scene) {
  // The cast also gives null when the scene's host is some other kind of FieldHost.
  return dynamic_cast<GameMonitor*>(FieldHost::in(scene));
}

Camera* GameMonitor::cam() const {
  return m_wiring.cam.get();
}
SoundManager* GameMonitor::soundManager() const {
  return m_wiring.effects.soundManager.get();
}
UILabel* GameMonitor::txtPower() const {
  return m_wiring.txtPower.get();
}
ScreenBehavior* GameMonitor::rewardPanel() const {
  return m_wiring.rewardPanel.get();
}
PadBehavior* GameMonitor::pad() const {
  return m_wiring.pad.get();
}

void GameMonitor::start() {
  // RecordStore keeps this callback outside the scene, so it captures a handle and not a bare
  // this: once the controller is gone the test fails and the text is dropped. It is set before
  // setUp(), so a save that fails during the setup is already reported.
  RecordStore::setNotice([self = Ref<GameMonitor>(*this)](const std::string& text) {
    if (self) self->showNotification(text);
  });
  m_flow->setUp();
}
void GameMonitor::onDestroy() {
  // An empty function takes the place of the callback set in start().
  RecordStore::setNotice({});
}
void GameMonitor::update() {
  m_step->update();
}
void GameMonitor::onApplicationFocus(bool focused) {
  OfflineGold::onFocus(focused);
}
void GameMonitor::onApplicationPause(bool) {
  OfflineGold::onPause();
}

// release() asks the same question before it acts, so a true answer means that a touchUp() now
// would start the level.
bool GameMonitor::awaitsRelease() const {
  return m_step->awaitsRelease();
}
// A press does nothing by itself: the player can go on aiming with the pad until the pointer is
// lifted.
void GameMonitor::touchDown(Vec3) {}
void GameMonitor::touchUp(Vec3) {
  // Passed on for each pointer-up; release() itself decides whether it counts.
  m_step->release();
}
void GameMonitor::mouseOverButton() {
  // Keeps the pad, and the balls resting on it, from sliding towards a button the player is
  // reaching for.
  m_step->setFollowPointer(false);
}
void GameMonitor::mouseOutButton() {
  m_step->setFollowPointer(true);
}
bool GameMonitor::willFollowPointer() const {
  return m_step->willFollowPointer();
}

const std::vector<Ref<LevelConfigBehavior>>& GameMonitor::listLevelConfig() const {
  return m_catalogue->listLevelConfig();
}
const std::vector<Ref<StageConfigBehavior>>& GameMonitor::listStageConfig() const {
  return m_catalogue->listStageConfig();
}
StageConfigBehavior* GameMonitor::getStageData(const LevelConfigBehavior& level) const {
  // A static lookup that starts from the level itself, so it uses nothing stored in m_catalogue.
  return LevelCatalogue::stageOf(level);
}
StageConfigBehavior& GameMonitor::getNextStageData(StageConfigBehavior& s) const {
  return m_catalogue->next(s);
}
StageConfigBehavior& GameMonitor::getPrevStageData(StageConfigBehavior& s) const {
  return m_catalogue->prev(s);
}
FrameTask GameMonitor::initGridTask() {
  // Only makes the task; the grid is built once the caller starts it.
  return m_grid->build();
}

void GameMonitor::handleStartLevel(int level, bool keep) {
  m_flow->handleStartLevel(level, keep);
}
void GameMonitor::startLevel(int level) {
  m_flow->startLevel(level);
}
void GameMonitor::startLevelKeepChallenge(int level) {
  // The level is an index from 0. at() throws std::out_of_range for one past the end, and for a
  // negative one too, since it converts to a huge unsigned index. The last argument is the one
  // difference from startLevel(config), which passes true there.
  m_flow->startLevel(*listLevelConfig().at(level), false, false);
}
void GameMonitor::startLevel(LevelConfigBehavior& config) {
  m_flow->startLevel(config, false, true);
}
void GameMonitor::clearLevel() {
  m_flow->clearLevel();
}
void GameMonitor::clearChallenge() {
  m_challenges.clear();
}
void GameMonitor::applyChallenge(ChallengeType type, int value, int bonus, bool taken) {
  // The caller must drop a challenge with the value and bonus it was taken with, or the multiplier
  // and the gold do not return to where they were.
  m_challenges.apply(type, value, bonus, taken);
}
Vec3 GameMonitor::camPos() const {
  return m_flow->camPos();
}
void GameMonitor::restartGame() {
  m_flow->restartGame();
}
void GameMonitor::restartGameWithStageSelect() {
  m_flow->restartGameWithStageSelect();
}
void GameMonitor::startNextLevel() {
  m_flow->startNextLevel();
}
void GameMonitor::startNextLevelWithStageSelect() {
  m_flow->startNextLevelWithStageSelect();
}
void GameMonitor::showSelectLevelForLevel(int level) {
  m_flow->showSelectLevelForLevel(level);
}

void GameMonitor::showWatchAdMenu() {
  m_outcome->showWatchAdMenu();
}
bool GameMonitor::hasShowedAd() const {
  return m_outcome->hasShowedAd();
}
int GameMonitor::resultScreenClosed() {
  return m_outcome->resultScreenClosed();
}
int GameMonitor::playNum() const {
  return m_outcome->playNum();
}
void GameMonitor::rewardAd() {
  m_outcome->rewardAd();
}
void GameMonitor::rewardItemAd() {
  // Goes to the ball supply and not to m_outcome like the continue reward: it pays items and
  // leaves the level's end alone.
  m_supply->rewardItemAd();
}
void GameMonitor::endGame() {
  m_outcome->endGame();
}
void GameMonitor::surrender() {
  // Ends the level directly, without passing through showWatchAdMenu() and its continue offer.
  endGame();
}
void GameMonitor::victoryGame() {
  m_outcome->victoryGame();
}
void GameMonitor::victoryImageShown() {
  m_outcome->victoryImageShown();
}
// Starts the sequence on this controller; levelUpShowTask() hands the same sequence to a caller
// that wants to run it itself.
void GameMonitor::startLevelUpShowTask() {
  (void)startTask(levelUpShowTask());
}
FrameTask GameMonitor::levelUpShowTask() {
  return m_outcome->levelUpShowTask();
}
void GameMonitor::levelUpShowComplete() {
  m_outcome->levelUpShowComplete();
}
// Nothing waits for the banner to hide: the victory already goes on from levelUpShowComplete().
void GameMonitor::levelUpHideComplete() {}

const std::vector<Ref<BallBehavior>>& GameMonitor::listBall() const {
  return m_supply->listBall();
}
int GameMonitor::ballToShoot() const {
  return m_supply->ballToShoot();
}
void GameMonitor::createBall(Vec3 pos) {
  m_supply->createBall(pos);
}
void GameMonitor::createBallPastLimit(Vec3 pos) {
  m_supply->createBallPastLimit(pos);
}
// The position is not used, as the supply's shootBall() takes none.
void GameMonitor::shootBall(Vec3) {
  m_supply->shootBall();
}
void GameMonitor::removeBall(BallBehavior& ball) {
  m_supply->removeBall(ball);
}
// FieldStep::update() already starts such a task in each frame after the release, so a caller that
// starts this one adds to it.
FrameTask GameMonitor::shootBallTask() {
  return m_supply->shootBallTask();
}
void GameMonitor::tripleAllBalls() {
  m_supply->tripleAllBalls();
}
void GameMonitor::shoot3Balls() {
  m_supply->shoot3Balls();
}
void GameMonitor::buttonTripleBallClicked() {
  m_supply->buttonTripleBallClicked();
}
void GameMonitor::buttonShootBallClicked() {
  m_supply->buttonShootBallClicked();
}

void GameMonitor::specialSkill() {
  m_wave->specialSkill();
}
void GameMonitor::pushBackItem() {
  m_wave->pushBackItem();
}
int GameMonitor::specialSkillCount() const {
  return m_wave->specialSkillCount();
}
Vec3 GameMonitor::specialSkillEffectPos() const {
  return m_wave->specialSkillEffectPos();
}
void GameMonitor::startSpecialSkill() {
  m_slowMotion->startSpecialSkill();
}
void GameMonitor::endSpecialSkill() {
  m_slowMotion->endSpecialSkill();
}
void GameMonitor::restartTime() {
  // Static, so it works without any state kept in m_slowMotion.
  SlowMotion::restartTime();
}
void GameMonitor::shake() {
  m_shake->shake();
}
void GameMonitor::moveShake() {
  m_shake->moveShake();
}
void GameMonitor::showUpgradeMenu() {
  // A scene may come without this menu; the call then does nothing.
  if (m_wiring.upgradeMenu) m_wiring.upgradeMenu->show();
}
void GameMonitor::showOptionMenu() {
  // FieldStep::update() returns at once while this screen is showing, so opening it is enough to
  // halt the frame step.
  if (m_wiring.optionMenu) m_wiring.optionMenu->show();
}
void GameMonitor::showCross() {
  CrossLink::open(m_wiring.crossLink);
}
void GameMonitor::checkUnlockSkill(SkillType skill, SkillUnlockConditionType condition, int value) {
  // Without a manager in the scene the check is dropped, not kept for later.
  if (SkillUnlockManager* m = m_wiring.skillUnlockManager.get())
    m->checkUnlockSkill(skill, condition, value);
}

const std::vector<Ref<ObstacleBehavior>>& GameMonitor::listObstacle() const {
  return m_blocks->listObstacle();
}
const std::vector<Ref<ObstacleBehavior>>& GameMonitor::listUnbreakableObstacle() const {
  return m_blocks->listUnbreakableObstacle();
}
float GameMonitor::moveObstacleTime() const {
  return m_blocks->moveObstacleTime();
}
// Refers to the live list, not a snapshot: createDropItem() appends to it and removeDropable()
// erases from it, and either can invalidate iterators. Walk it by index and allow for the shift:
// with index 2 removed, the entry at 3 moves to 2.
const std::vector<Ref<DropItemBehavior>>& GameMonitor::listDropItem() const {
  return m_drops->listDropItem();
}
const std::vector<Ref<BulletBehavior>>& GameMonitor::listBullet() const {
  return m_drops->listBullet();
}
// Null before the first pick-up and again once the latest one is gone, so callers must test it.
DropItemBehavior* GameMonitor::tempDropable() const {
  return m_drops->tempDropable();
}
BulletBehavior* GameMonitor::tempBullet() const {
  return m_drops->tempBullet();
}
void GameMonitor::createDropItem(Vec3 pos, DropableType type) {
  m_drops->createDropItem(pos, type);
}
// Destroys the object as well as its entry, so the caller must be finished with d.
void GameMonitor::removeDropable(DropItemBehavior& d) {
  m_drops->removeDropable(d);
}
void GameMonitor::createBullet(Vec3 pos, bool isRight) {
  m_drops->createBullet(pos, isRight);
}
void GameMonitor::removeBullet(BulletBehavior& b) {
  m_drops->removeBullet(b);
}
void GameMonitor::removeObstacle(ObstacleBehavior& block) {
  m_blocks->removeObstacle(block);
}
void GameMonitor::removeUnbreakableObstacle(ObstacleBehavior& block) {
  m_blocks->removeUnbreakableObstacle(block);
}
void GameMonitor::blockHit() {
  // Goes to the scene's play control and not to one of the parts; without one the hit has no
  // further effect here.
  if (PlayControlBehavior* control = m_wiring.playControl.get()) control->blockHit();
}
int GameMonitor::score() const {
  return m_hud->score();
}
void GameMonitor::addScore(int bonus) {
  m_hud->addScore(bonus);
}
void GameMonitor::setScore(int value) {
  m_hud->setScore(value);
}
// Also the way a failed save reaches the player, through the callback set in start().
void GameMonitor::showNotification(const std::string& text) {
  m_hud->showNotification(text);
}

void GameMonitor::showBonusItem(BonusItem type, int amount) {
  m_bonus->showBonusItem(type, amount);
}
// Returns before the payment is complete, because the task waits between entries. With three
// entries the last is paid 0.8 game seconds after the first, and the list is emptied one more wait
// later.
void GameMonitor::rewardListBonus(SharedRewardList listReward) {
  (void)startTask(rewardListBonusTask(std::move(listReward)));
}
FrameTask GameMonitor::rewardListBonusTask(SharedRewardList listReward) {
  return m_bonus->rewardListBonusTask(std::move(listReward));
}
// Belongs to the bonus rewards and is separate from pcSprite(), which holds the chosen skin.
uint32_t GameMonitor::sprite() const {
  return m_bonus->sprite();
}
const SharedRewardList& GameMonitor::tempListReward() const {
  return m_bonus->tempListReward();
}

// update() starts the sweeps by itself during play, so a task taken from here and started is one
// more pass over the same list.
FrameTask GameMonitor::ballsUpdate() {
  return m_step->ballsUpdate();
}
FrameTask GameMonitor::obstacesUpdate() {
  return m_step->obstaclesUpdate();
}
FrameTask GameMonitor::unBreakableObstacesUpdate() {
  return m_step->unbreakableObstaclesUpdate();
}
// This sweep and the bullet one come from m_drops, where FieldStep::update() takes them from as
// well.
FrameTask GameMonitor::dropableUpdate() {
  return m_drops->dropableUpdate();
}
FrameTask GameMonitor::bulletUpdate() {
  return m_drops->bulletUpdate();
}
