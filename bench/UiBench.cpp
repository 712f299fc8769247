/*
 * Measures three costs of one UI panel: collecting its draw commands, raycasting into it, and
 * running whole engine frames while the pointer moves. Each benchmark builds its own PanelWorld
 * before its timed loop, so scene construction and the first frame stay out of the measurement.
 * The two narrower benchmarks then call a single system of that scene directly, while the last one
 * drives everything through the engine.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kItems = 40;  // a stage panel's level items, each an image, a button and a label

// Adds the RectTransform itself, so call it once per object and only on one that has none yet.
RectTransform& place(SceneObject& o, Vec2 size, Vec2 offset) {
  RectTransform& r = o.addComponent<RectTransform>();
  r.sizeDelta = size;
  r.anchoredPosition = offset;
  return r;
}

void addItem(Scene& s, SceneObject& grid, int i) {
  SceneObject& item = s.createObject("level", &grid);
  // Size and offset are left unset here; buildPanel states the cell size on the grid instead.
  item.addComponent<RectTransform>();
  item.addComponent<UIImage>();
  item.addComponent<UIButton>();
  Animator& a = item.addComponent<Animator>();
  // The first and last keys are both scale 1, so a repeat joins without a jump.
  a.addState(AnimationClip("pulse", 1, true)
                 .key(AnimationClip::Property::Scale, 0, 1)
                 .key(AnimationClip::Property::Scale, 0.5f, 1.05f)
                 .key(AnimationClip::Property::Scale, 1, 1));
  a.play("pulse");
  SceneObject& text = s.createObject("txt", &item);
  text.addComponent<RectTransform>().stretch();
  text.addComponent<UILabel>().text = std::to_string(i + 1);
}

void buildPanel(Scene& s) {
  SceneObject& canvas = s.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& panel = s.createObject("panel", &canvas);
  place(panel, {960, 1600}, {});
  panel.addComponent<UIImage>();
  SceneObject& title = s.createObject("title", &panel);
  place(title, {800, 120}, {0, 700});
  UILabel& t = title.addComponent<UILabel>();
  t.text = "Overdrive will cost 50000 golds or 20 diamonds, will you process?";
  t.overflow = UILabel::Overflow::Shrink;
  SceneObject& grid = s.createObject("grid", &panel);
  place(grid, {900, 1100}, {0, 0});
  GridLayout& g = grid.addComponent<GridLayout>();
  // Five columns need 5 * 160 + 4 * 12 = 848 of the 900 width, and the 40 items then make eight
  // rows, 8 * 120 + 7 * 12 = 1044 of the 1100 height.
  g.cellSize = {160, 120};
  g.spacing = {12, 12};
  for (int i = 0; i < kItems; ++i) addItem(s, grid, i);
  SceneObject& slider = s.createObject("slider", &panel);
  place(slider, {700, 50}, {0, -650});
  slider.addComponent<UIImage>();
  slider.addComponent<UISlider>();
}

struct PanelWorld {
  PanelWorld() {
    // The scene must be registered under this name before it can be opened by it.
    engine.registerScene("Panel", buildPanel);
    engine.openScene("Panel");
    engine.frame(1 / 60.0f);
  }
  Engine engine;
};

void BM_UiCollectPanel(benchmark::State& state) {
  PanelWorld w;
  DrawList list;
  RenderSystem& render = w.engine.scene().system<RenderSystem>();
  for (auto _ : state) {
    render.collect(list);
    // Keeps the compiler from discarding the collected commands as unused.
    benchmark::DoNotOptimize(list.commands().data());
  }
}
BENCHMARK(BM_UiCollectPanel);

void BM_UiRaycastPanel(benchmark::State& state) {
  PanelWorld w;
  const UiSystem& ui = w.engine.scene().system<UiSystem>();
  float x = 0;
  for (auto _ : state) {
    // Sweeps x in steps of 7 up to 546, the first value above 540, then restarts at 0, so the rays
    // hit varying places along one row.
    x = x > 540 ? 0 : x + 7;
    benchmark::DoNotOptimize(ui.raycast({x, 480}).graphic);
  }
}
BENCHMARK(BM_UiRaycastPanel);

// Routing a moving pointer, animating every item and laying the grid out, headless.
void BM_UiFrameWithMovingPointer(benchmark::State& state) {
  PanelWorld w;
  float x = 0;
  for (auto _ : state) {
    x = x > 540 ? 0 : x + 7;
    Input::injectMove({x, 480});
    w.engine.frame(1 / 60.0f);
  }
}
BENCHMARK(BM_UiFrameWithMovingPointer);

}  // namespace
