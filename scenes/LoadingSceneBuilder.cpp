/*
 * Puts the loading text on the backdrop of FlowSceneKit and leaves the rest to
 * LoadingTextBehavior; build is static, so its plain address can be registered under kSceneName
 * without a builder object.
 */
#include "scenes/LoadingSceneBuilder.h"

#include "menus/LoadingTextBehavior.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scenes/FlowSceneKit.h"
#include "scenes/ScreenKit.h"

void LoadingSceneBuilder::registerWith(Engine& engine) {
  engine.registerScene(kSceneName, &build);
}

void LoadingSceneBuilder::build(Scene& scene) {
  SceneObject& canvas = FlowSceneKit::backdrop(scene, "LoadingCanvas");
  ScreenKit::label(scene, canvas, "Loading", {0, 0}, {800, 120}, 72, "Loading...");
  scene.createObject("LoadingText").addComponent<LoadingTextBehavior>();
}
