/*
 * Builds one JSON object from the active scene, the frame clock and the player record. describe()
 * fills in what holds for any run, then adds the scene's buttons and texts, and the play state
 * only when the scene is the game's. Keys that do not apply are left out, so a reader has to test
 * for them. Positions are given from the top left, which takes a flip of the y axis.
 */
#include "app/RunSnapshot.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/PadBehavior.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"

namespace {
void describePlay(Scene& scene, nlohmann::json& state) {
  const GameMonitor* gm = GameMonitor::in(scene);
  if (!gm) return;
  int balls = 0;
  // The lists can hold null entries, which count neither here nor among the blocks below.
  for (const auto& ball : gm->listBall()) balls += ball ? 1 : 0;
  int blocks = 0;
  double hp = 0;
  for (const auto& block : gm->listObstacle()) {
    if (!block) continue;
    ++blocks;
    hp += block->hp;
  }
  state["playing"] = gm->isPlaying();
  state["started"] = gm->hasStarted();
  state["follow"] = gm->willFollowPointer();
  state["balls"] = balls;
  state["blocks"] = blocks;
  state["blockHp"] = hp;
  // Falls back to the main camera when the monitor has none. With no camera or no pad, padX and
  // padY are missing.
  const Camera* cam = gm->cam() ? gm->cam() : Camera::main();
  if (gm->pad() && cam) {
    const Vec3 pad = cam->worldToScreenPoint(gm->pad()->sceneObject().transform().position());
    state["padX"] = pad.x;
    // Screen points count y from the bottom: on a screen 1280 high, a pad at y 200 is reported as
    // 1080.
    state["padY"] = static_cast<float>(Screen::height()) - pad.y;
  }
}

// Buttons a pointer can press now, with their centres in pixels from the top left (as a
// page's touch events count).
nlohmann::json describeButtons(const Scene& scene) {
  // Created as an array so that a scene without buttons gives [] and not null.
  nlohmann::json buttons = nlohmann::json::array();
  for (const UIButton* button : scene.findComponents<UIButton>()) {
    const RectTransform* rect = button->sceneObject().getComponent<RectTransform>();
    // A button without a rectangle has no centre to press, so it is left out along with those that
    // cannot be used now.
    if (!rect || !button->isInteractable()) continue;
    const Vec2 centre = (rect->screenMin() + rect->screenMax()) * 0.5f;
    const UILabel* label = button->sceneObject().getComponentInChildren<UILabel>();
    // Four pairs that each start with a string make nlohmann build an object here, not a nested
    // array.
    buttons.push_back({{"name", button->sceneObject().name()},
                       {"text", label ? label->text : ""},
                       {"x", centre.x},
                       {"y", static_cast<float>(Screen::height()) - centre.y}});
  }
  return buttons;
}

// The texts shown now, as the player reads them (buttons' own among them).
nlohmann::json describeTexts(const Scene& scene) {
  nlohmann::json texts = nlohmann::json::array();
  for (const UILabel* label : scene.findComponents<UILabel>()) {
    if (!label->text.empty()) texts.push_back(label->text);
  }
  return texts;
}
}  // namespace

std::string RunSnapshot::describe(Engine& engine) {
  nlohmann::json state;
  state["scene"] = engine.hasActiveScene() ? engine.scene().name() : "";
  state["frame"] = Time::frameCount();
  // Two plain numbers in braces become the array [width, height].
  state["screen"] = {Screen::width(), Screen::height()};
  if (engine.hasActiveScene()) {
    state["buttons"] = describeButtons(engine.scene());
    state["texts"] = describeTexts(engine.scene());
  }
  // The check for an active scene comes first because the name is read from it.
  if (engine.hasActiveScene() && engine.scene().name() == GameSceneBuilder::kSceneName)
    describePlay(engine.scene(), state);
  const UserLocalData& record = UserLocalData::getInstance();
  state["currentLevel"] = record.currentLevel;
  state["gold"] = record.gold;
  // 100 ns ticks do not fit a JavaScript number exactly: as text.
  state["systemTime"] = std::to_string(record.systemTime);
  return state.dump();
}
