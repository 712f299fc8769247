/*
 * Assembles the panel that advertises two other apps. One component holds the clips, links and
 * configuration address, and the widgets made here are handed to it through its fields. build()
 * does all of that inside one scene batch; buildForGame() calls it with the first-frame show
 * turned off, then looks up by name a button and a dialog that other builders made, and gives them
 * the panel and the game's own link. A name or component that is not found is skipped without a
 * message.
 */
#include "scenes/CrossPromotionBuilder.h"

#include <string>

#include "menus/RateUsDialogBehavior.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/VideoClipFile.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "play/field/ButtonTouchDetectBehavior.h"
#include "record/GameContent.h"
#include "scenes/PlayFieldFxBuilder.h"
#include "scenes/ResultScreensBuilder.h"
#include "scenes/ScreenKit.h"
#include "services/CrossPromotionVideo.h"

namespace {
// The clips are 90 x 120 pixels, drawn six canvas units a pixel.
constexpr Vec2 kVideoSize{540, 720};

VideoClip loadClip(const char* relative) {
  try {
    // A VideoClipError ends here as an empty clip, so a bad file costs only its picture. The catch
    // also matters to build(), which calls this between beginBatch() and endBatch(): an exception
    // escaping from here would skip endBatch().
    return VideoClipFile::load(ContentFolder::file(relative));
  } catch (const VideoClipError& e) {
    Log::info("Cross promotion: {}; the panel plays nothing in its place", e.what());
    return {};
  }
}

// The clip's area: an image the player draws into, tappable as a button.
UIButton& buildVideo(Scene& scene, SceneObject& panel, CrossPromotionVideo& promo) {
  UIImage& image = ScreenKit::image(scene, panel, CrossPromotionBuilder::kVideo, {0, 40},
                                    kVideoSize, Color::white());
  SceneObject& o = image.sceneObject();
  VideoPlayer& player = o.addComponent<VideoPlayer>();
  player.screen = image;
  player.setLooping(true);
  // The button sits on the same object as the image and takes it as its graphic, so the tappable
  // area is the picture itself.
  UIButton& button = o.addComponent<UIButton>();
  button.targetGraphic = image;
  o.addComponent<ButtonTouchDetectBehavior>();
  promo.vid = player;
  return button;
}
}  // namespace

CrossPromotionVideo& CrossPromotionBuilder::build(Scene& scene, const GameContent& content,
                                                  bool showOnFirstFrame) {
  scene.beginBatch();
  CrossPromotionVideo& promo = scene.createObject(kPanel).addComponent<CrossPromotionVideo>();
  SceneObject& canvas = ScreenKit::canvas(scene, "CrossPromotionCanvas", kScreenOrder);
  SceneObject& root = ScreenKit::screen(scene, canvas, kScreen, {900, 1400});
  Animator& anim = root.addComponent<Animator>();
  // Unscaled time lets the show and hide moves keep their pace while game time is slowed or
  // stopped.
  anim.updateMode = Animator::UpdateMode::UnscaledTime;
  anim.addShowHide();
  SceneObject& panel = ScreenKit::panelOf(root);
  ScreenKit::label(scene, panel, "Title", {0, 590}, {780, 110}, 68, "MORE GAMES").color =
      ScreenKit::kGold;
  promo.vidButton = buildVideo(scene, panel, promo);
  ScreenKit::label(scene, panel, "Hint", {0, -400}, {780, 80}, 42, "Tap the video to get it");
  // The handler given here does nothing; the component receives the button itself through
  // closeButton.
  promo.closeButton = ScreenKit::button(scene, panel, kClose, {0, -560}, {320, 100},
                                        ScreenKit::kBack, "CLOSE", [] {});
  promo.anim = anim;
  promo.firstAppClip = loadClip(kFirstClip);
  promo.secondAppClip = loadClip(kSecondClip);
  promo.firstAppLink = content.firstAppLink;
  promo.secondAppLink = content.secondAppLink;
  promo.showOnFirstFrame = showOnFirstFrame;
  promo.configUrl = content.crossConfigUrl;
  promo.configTimeoutSeconds = kConfigTimeoutSeconds;
  scene.endBatch();
  return promo;
}

void CrossPromotionBuilder::buildForGame(Scene& scene, const GameContent& content) {
  // Kept as a Ref because the listener below captures it by value and runs long after this
  // function has returned; it tests the Ref before using it.
  const Ref<CrossPromotionVideo> promo = build(scene, content, false);
  if (SceneObject* more = scene.find(PlayFieldFxBuilder::kCrossButtonName, true)) {
    if (UIButton* b = more->getComponent<UIButton>()) {
      // Without clearing first, the listeners already on the button would run along with the new
      // one on each tap.
      b->onClick.removeAllListeners();
      b->onClick.addListener([promo] {
        // A tap while the panel is already up does nothing.
        if (promo && !promo->isShowing()) promo->show();
      });
    }
  }
  if (SceneObject* prompt = scene.find(ResultScreensBuilder::kRateUsDialog, true)) {
    if (auto* rate = prompt->getComponent<RateUsDialogBehavior>())
      rate->storeLink = content.gameLink;
  }
}
