#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/UiEvent.h"
#include "play/field/FieldEffects.h"

class Animator;
class BetterShakerBehavior;
class Camera;
class EffectManagerBehavior;
class LevelUpEffect;
class PadBehavior;
class PlayControlBehavior;
class SceneObject;
class ScreenBehavior;
class ScrollingParallaxBG;
class SkillIndicatorBehavior;
class SkillUnlockManager;
class StageSelectScreen;
class TextLabel3D;
class UILabel;

// What the scene gives the controller: templates, the objects it places things under, the
// screens, labels and effects, and a few settings. The scene builders fill it before the
// scene's first frame; from the controller's start() on, its parts only read it. Every
// reference may be absent; the part that would use it then goes on without it.
struct MonitorWiring {
  Ref<Camera> cam;
  Ref<PadBehavior> pad;
  FieldEffects effects;

  // Screens, seen through the screen base (the screens themselves sit above the controller).
  Ref<StageSelectScreen> selectStage;  // SelectStagePanelBehavior
  Ref<ScreenBehavior> imageVictory;    // ImageVictoryBehavior
  Ref<ScreenBehavior> endGamePanel;    // EndGamePanelBehavior
  Ref<ScreenBehavior> victoryPanel;    // VictoryPanelBehavior
  Ref<ScreenBehavior> rewardPanel;     // RewardPanelBehavior; the victory screen opens it
  Ref<ScreenBehavior> adMenu;          // WatchAdMenuBehavior
  Ref<ScreenBehavior> upgradeMenu;     // UpgradeMenuBehavior
  Ref<ScreenBehavior> optionMenu;      // OptionMenuBehavior
  Ref<Animator> specialSkillAnim;      // states "show" and "hide"
  Ref<LevelUpEffect> levelUpEffect;
  Ref<SkillIndicatorBehavior> skillIndicator;  // reset at the end of a level
  Ref<PlayControlBehavior> playControl;        // pause and pace; absent: never paused, x1

  Ref<UILabel> txtScore, txtLevel, txtPower, txtTripleBallsItemNum, txtShootBallsItemNum;
  Ref<TextLabel3D> cloneNum;

  // Levels and the grid.
  Ref<SceneObject> levelConfigContainer;  // parent of every stage and level configuration
  Ref<SkillUnlockManager> skillUnlockManager;
  Ref<SceneObject> gridContainer;
  std::vector<Template> listObstacleTemplate;  // one per block kind
  float padding = 0.23f;                       // cell pitch, world units
  Ref<SceneObject> startPos;                   // the grid origin

  // Balls, pick-ups and bullets.
  Template ballTemplate;
  Ref<SceneObject> ballContainer;
  Template dropItemTripleBallTemplate, dropItemShootBallTemplate, dropItemCoinTemplate,
      dropItemPushBackTemplate;
  Template bulletTemplate;

  // Notifications and bonus rewards: the pop-up templates and their containers, and the six
  // reward icons (TextureStore ids) in the order Gold, MoreGold, Diamond, TripleBall,
  // ShootBall, MoreShootBall.
  Ref<SceneObject> notificationContainer;
  Template notificationTemplate;
  Ref<SceneObject> bonusItemContainer;
  Template bonusItemTemplate;
  std::vector<uint32_t> listSprite;

  // The special skill and the camera. Scene listeners of onSpecialSkill run when the energy
  // bar's wave fires, before the blocks take its speed.
  Ref<BetterShakerBehavior> shaker;
  Ref<EffectManagerBehavior> effectManager;  // absent: the wave shows its particles only
  Ref<ScrollingParallaxBG> parallaxBG;       // the background the per-frame step scrolls
  UiEvent<> onSpecialSkill;
  std::string crossLink;  // the sibling app's store page (a setting of the build)
};
