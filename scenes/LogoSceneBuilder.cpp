/*
 * Lays out static artwork first, then the fader, then the LogoScreen component that drives the
 * scene, so the driver is attached once the rest exists. Nothing is kept between calls: the scene
 * owns what build creates.
 */
#include "scenes/LogoSceneBuilder.h"

#include <array>
#include <string>

#include "menus/LogoScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "scenes/FaderBuilder.h"
#include "scenes/FlowSceneKit.h"
#include "scenes/ScreenKit.h"

namespace {
constexpr std::array<Color, 5> kBricks = {{{0.91f, 0.33f, 0.31f, 1},
                                           {0.97f, 0.65f, 0.26f, 1},
                                           {0.98f, 0.85f, 0.3f, 1},
                                           {0.38f, 0.78f, 0.45f, 1},
                                           {0.33f, 0.6f, 0.95f, 1}}};
}  // namespace

void LogoSceneBuilder::registerWith(Engine& engine) {
  engine.registerScene(kSceneName, &build);
}

void LogoSceneBuilder::build(Scene& scene) {
  SceneObject& canvas = FlowSceneKit::backdrop(scene, "LogoCanvas");
  for (size_t i = 0; i < kBricks.size(); ++i) {
    // Subtracting 2, the middle index of five colours, centres the row: x runs -340, -170, 0, 170,
    // 340. Bricks 150 wide at a step of 170 leave gaps of 20. A different number of colours needs
    // a different offset.
    const float x = (static_cast<float>(i) - 2) * 170;
    ScreenKit::image(scene, canvas, "Brick" + std::to_string(i + 1), {x, 260}, {150, 70},
                     kBricks[i]);
  }
  UILabel& title =
      ScreenKit::label(scene, canvas, "Title", {0, 80}, {1000, 200}, 150, FlowSceneKit::kGameName);
  title.color = ScreenKit::kGold;
  ScreenKit::label(scene, canvas, "Tagline", {0, -60}, {900, 80}, 44,
                   "break the wall before it reaches you");
  FaderBuilder::build(scene);
  scene.createObject("LogoScreen").addComponent<LogoScreen>();
}
