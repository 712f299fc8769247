/*
 * Builds the play field's effects in a scene and hands them to the controller through its wiring.
 * The ring and star textures are computed pixel by pixel, and their ids are kept in function
 * statics so that later builds can share them. The special skill runs as a loop: the controller's
 * event starts it, the overlay's clips send events as they end, and the handlers end the skill or
 * restart time only while the time scale is still the slow-motion one. The controller's camera
 * must be wired and the upgrade menu must exist before the build.
 */
#include "scenes/PlayFieldFxBuilder.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "play/control/GameMonitor.h"
#include "play/control/GridThrowBack.h"
#include "play/control/SlowMotion.h"
#include "play/decor/BetterShakerBehavior.h"
#include "play/decor/EffectBehavior.h"
#include "play/decor/EffectManagerBehavior.h"
#include "play/decor/ScrollingBG.h"
#include "play/decor/ScrollingBGList.h"
#include "play/decor/ScrollingParallaxBG.h"
#include "progress/UpgradeMenuBehavior.h"
#include "record/GameContent.h"
#include "scenes/ScreenKit.h"
#include "scenes/UpgradeScreensBuilder.h"

namespace {
// Below 1.5 a shake would swing past rest only once; at 1.5 it rattles a few frames.
constexpr float kShakeDivider = 1.5f;
constexpr float kZoomDivider = 1.5f;
constexpr int kOverlayCanvasOrder = 2;  // over the in-play labels, under every screen
// Serves as both the length of the "hide" clip and the time of its last key, so the fade reaches 0
// just as the clip ends.
constexpr float kOverlayFade = 0.3f;
constexpr int kWaveRings = 3;
constexpr float kRingSeconds = 0.7f;
constexpr int kTiles = 5;
// Also the height of a tile, so tiles stay edge to edge if it changes. The 1.75 in starsAlpha is
// the tile's 7 by 4 shape and has to follow it.
constexpr float kTileSpacing = 4;
constexpr float kTileDepth = 2.5f;  // behind the blocks and walls
constexpr float kBackgroundSpeedDivider = 4;
// Far enough that the column keeps sinking for days of play.
constexpr float kBackgroundDepthLimit = -1e5f;

// Textures are generated once per run and made again only if the store lost them.
uint32_t cachedTexture(uint32_t& id, const char* name, int size, float (*alphaAt)(float, float)) {
  // The id belongs to the caller and is overwritten when a texture is made, so it must outlive the
  // call; the callers pass statics.
  if (TextureStore::find(id)) return id;
  std::vector<Color> pixels(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sampled at the pixel's centre: with size 128 the first column is at 0.5 / 128, about
      // 0.004, and the last at about 0.996, so the picture is symmetrical.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      pixels[static_cast<size_t>(y * size + x)] = Color::white().withAlpha(alphaAt(u, v));
    }
  }
  id = TextureStore::create(name, size, size, pixels);
  return id;
}

float ringAlpha(float u, float v) {
  const float r = std::hypot(u - 0.5f, v - 0.5f);
  // Full at 0.42 from the centre and fading in a straight line to nothing at 0.35 and 0.49. The
  // outer edge stays inside the 0.5 half-width, so the square's sides do not cut the ring.
  return std::fmax(0.f, 1 - std::fabs(r - 0.42f) / 0.07f);
}

// A few soft stars at fixed places: the background must not draw on the game's random
// source, or it would change seeded runs.
float starsAlpha(float u, float v) {
  constexpr float kStars[][3] = {
      {0.12f, 0.2f, 0.02f},   {0.7f, 0.1f, 0.015f}, {0.42f, 0.45f, 0.025f}, {0.88f, 0.58f, 0.018f},
      {0.25f, 0.78f, 0.015f}, {0.6f, 0.9f, 0.02f},  {0.05f, 0.55f, 0.012f}, {0.8f, 0.33f, 0.012f}};
  float a = 0;
  for (const auto& s : kStars) {
    // Stretching u by 1.75 makes stars round on a tile 7 wide and 4 high. A radius of 0.02 is 0.08
    // units up (0.02 * 4) and 0.08 across (0.02 / 1.75 * 7).
    const float d = std::hypot((u - s[0]) * 1.75f, v - s[1]) / s[2];
    // The brightest star wins instead of the sum, so alpha stays within 0 to 1 even where stars
    // overlap.
    a = std::fmax(a, std::fmax(0.f, 1 - d));
  }
  return a;
}

// An exact comparison: it holds only while the scale is the very constant slow motion uses.
// Stopped time, full speed or any other scale counts as not held.
bool slowMotionHolds() {
  return Time::timeScale() == SlowMotion::kSlowMotionScale;
}

SpriteRenderer& addSprite(SceneObject& o, uint32_t texture, Vec2 size, Color color) {
  SpriteRenderer& s = o.addComponent<SpriteRenderer>();
  s.texture = texture;
  s.size = size;
  s.color = color;
  return s;
}
}  // namespace

void PlayFieldFxBuilder::build(Scene& scene, GameMonitor& gm, const GameContent& content) {
  buildShaker(scene, gm);
  SceneObject& canvas = ScreenKit::canvas(scene, "SpecialSkillCanvas", kOverlayCanvasOrder);
  buildOverlay(scene, canvas, gm);
  buildWaveEffects(scene, gm);
  buildBackground(scene, gm);
  gm.wiring().crossLink = content.crossLink;
  buildCrossButton(scene, canvas, gm);
  // Without the menu or its component, the controller's reference is simply left as it was.
  if (SceneObject* menu = scene.find(UpgradeScreensBuilder::kUpgradeMenu, true)) {
    if (UpgradeMenuBehavior* m = menu->getComponent<UpgradeMenuBehavior>())
      gm.wiring().upgradeMenu = *m;
  }
}

void PlayFieldFxBuilder::buildShaker(Scene& scene, GameMonitor& gm) {
  BetterShakerBehavior& shaker = scene.createObject("Shaker").addComponent<BetterShakerBehavior>();
  shaker.shakeDivider = kShakeDivider;
  shaker.zoomDivider = kZoomDivider;
  gm.wiring().shaker = shaker;
}

void PlayFieldFxBuilder::buildOverlay(Scene& scene, SceneObject& canvas, GameMonitor& gm) {
  SceneObject& o = ScreenKit::rect(scene, &canvas, kOverlayName, {0, 0}, {0, 0});
  o.getComponent<RectTransform>()->stretch();
  CanvasGroup& group = o.addComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;  // play goes on under it
  UIImage& tint = ScreenKit::image(scene, o, "Tint", {0, 0}, {0, 0}, {0.5f, 0.8f, 1, 0.3f});
  tint.rectTransform().stretch();
  tint.raycastTarget = false;
  UILabel& text = ScreenKit::label(scene, o, "Text", {0, 420}, {900, 160}, 110, "SPECIAL SKILL");
  text.color = {0.75f, 0.9f, 1, 1};
  text.raycastTarget = false;
  // The text shrinks from 1.6 to its normal size in the first quarter second while the overlay
  // fades in; the rest of the clip holds that pose until the end event.
  AnimationClip show("show", kSlowMotionRealSeconds);
  show.key(AnimationClip::Property::Alpha, 0, 0)
      .key(AnimationClip::Property::Alpha, 0.15f, 1)
      .key(AnimationClip::Property::Scale, 0, 1.6f, "Text")
      .key(AnimationClip::Property::Scale, 0.25f, 1, "Text")
      .endEvent("endSpecialSkill");
  // Fades from wherever it stands, so a level ending without slow motion shows nothing.
  AnimationClip hide("hide", kOverlayFade);
  hide.customKey("fade", 0, 1).customKey("fade", kOverlayFade, 0).endEvent("restartTime");
  Animator& anim = o.addComponent<Animator>();
  anim.addState(show);
  anim.addState(hide);
  // Taking the smaller value means the fade can only lower alpha. An overlay at 0.4 stays there
  // until the curve drops below 0.4 and then follows it down; one at 0 stays at 0.
  anim.bindCustom("fade", [g = Ref<CanvasGroup>(group)](float v) {
    if (g) g->alpha = std::fmin(g->alpha, v);
  });
  // The overlay gives time back only while slow motion still holds it: a screen that has
  // stopped time meanwhile (the options, the item grid) keeps it stopped.
  const Ref<GameMonitor> monitor = gm;
  anim.on("endSpecialSkill", [monitor] {
    if (!monitor) return;
    if (slowMotionHolds()) {
      monitor->endSpecialSkill();
    } else if (Animator* a = monitor->wiring().specialSkillAnim.get()) {
      // Only the picture goes away here; the time scale is left to whoever changed it.
      a->play("hide");
    }
  });
  // Checked again because a screen may have stopped time during the fade itself.
  anim.on("restartTime", [monitor] {
    if (monitor && slowMotionHolds()) monitor->restartTime();
  });
  gm.wiring().specialSkillAnim = anim;
  // Each build adds a listener, so building twice on one controller would start the skill twice
  // for each event.
  gm.wiring().onSpecialSkill.addListener([monitor] {
    if (monitor) monitor->startSpecialSkill();
  });
}

Template PlayFieldFxBuilder::waveRingTemplate() {
  return Template("WaveRing", [](SceneObject& root) {
    static uint32_t ring = 0;
    SpriteRenderer& sprite = addSprite(root, cachedTexture(ring, "wave ring", 128, ringAlpha),
                                       {1, 1}, {0.6f, 0.85f, 1, 0.9f});
    // The state takes its name from GridThrowBack, so both sides agree on it. With the ring at
    // 0.42 of a unit sprite, the scale of 6 carries it out to a radius of about 2.5 units as it
    // fades.
    AnimationClip clip(std::string(GridThrowBack::kWaveEffectState), kRingSeconds);
    clip.key(AnimationClip::Property::Scale, 0, 0.4f)
        .key(AnimationClip::Property::Scale, kRingSeconds, 6)
        .customKey("alpha", 0, 0.9f)
        .customKey("alpha", kRingSeconds, 0)
        .endEvent(EffectBehavior::kDoneEvent);
    Animator& anim = root.addComponent<Animator>();
    anim.updateMode = Animator::UpdateMode::UnscaledTime;  // a wave keeps its pace in slow motion
    anim.addState(clip);
    anim.bindCustom("alpha", [s = Ref<SpriteRenderer>(sprite)](float a) {
      if (s) s->color.a = a;
    });
    root.addComponent<EffectBehavior>();
  });
}

void PlayFieldFxBuilder::buildWaveEffects(Scene& scene, GameMonitor& gm) {
  EffectManagerBehavior& pool =
      scene.createObject("EffectManager").addComponent<EffectManagerBehavior>();
  pool.init(waveRingTemplate(), Effects::Explosion, kWaveRings);
  gm.wiring().effectManager = pool;
}

void PlayFieldFxBuilder::buildBackground(Scene& scene, GameMonitor& gm) {
  static uint32_t stars = 0;
  const uint32_t texture = cachedTexture(stars, "stars", 128, starsAlpha);
  SceneObject& o = scene.createObject("Background");
  ScrollingParallaxBG& parallax = o.addComponent<ScrollingParallaxBG>();
  parallax.speedDivider = kBackgroundSpeedDivider;
  parallax.maxDistance = kBackgroundDepthLimit;
  std::vector<Ref<SpriteRenderer>> tiles;
  for (int i = 0; i < kTiles; ++i) {
    SceneObject& tile = scene.createObject("Tile" + std::to_string(i), &o);
    // Centres at 0, 4, 8, 12 and 16 with tiles 4 high make one unbroken column from -2 to 18.
    tile.transform().localPosition = {0, kTileSpacing * static_cast<float>(i), kTileDepth};
    tiles.emplace_back(addSprite(tile, texture, {7, kTileSpacing}, {0.8f, 0.9f, 1, 0.5f}));
  }
  // The list goes on first: each tile finds it on its parent when the tile wakes.
  ScrollingBGList& list = o.addComponent<ScrollingBGList>();
  list.listBG = tiles;
  // Read once during the build, so a camera wired later would not reach the list.
  list.cam = gm.wiring().cam;
  for (int i = 0; i < kTiles; ++i)
    tiles[static_cast<size_t>(i)]->sceneObject().addComponent<ScrollingBG>();
  gm.wiring().parallaxBG = parallax;
}

void PlayFieldFxBuilder::buildCrossButton(Scene& scene, SceneObject& canvas, GameMonitor& gm) {
  UIButton& b =
      ScreenKit::button(scene, canvas, kCrossButtonName, {0, 100}, {300, 80}, ScreenKit::kNeutral,
                        "MORE GAMES", [monitor = Ref<GameMonitor>(gm)] {
                          if (monitor) monitor->showCross();
                        });
  // Bottom middle, between the item buttons; the top row holds the skills, options and
  // upgrades buttons.
  b.sceneObject().getComponent<RectTransform>()->setAnchors({0.5f, 0}, {0.5f, 0});
}
