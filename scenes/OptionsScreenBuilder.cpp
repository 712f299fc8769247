/*
 * Builds the options screen and the separate button that opens it. The sliders, the vibration
 * switch and the save and replay buttons all report to OptionMenuBehavior, while the three display
 * switches bypass it and change DisplayOptions through a shared DisplaySwitches. The sliders come
 * first, then the menu behaviour, and after it the handlers that need a reference to it. The
 * display captions start out empty and are filled from the current options when the opening button
 * is pressed or a switch is flipped.
 */
#include "scenes/OptionsScreenBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "menus/OptionMenuBehavior.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "play/control/GameMonitor.h"
#include "play/field/DisplayOptions.h"
#include "scenes/ScreenKit.h"

namespace {
// Rows run from -390 to 390. The slider takes the right 460 units, from -70 to 390, which leaves
// 320 on the left for the title.
constexpr float kRowWidth = 780;
constexpr float kSliderWidth = 460;
const Color kTrack{0.16f, 0.19f, 0.29f, 1};
const Color kFill{0.45f, 0.7f, 1, 1};
const Color kKnob{0.92f, 0.94f, 1, 1};

// A titled row: the name on the left, the slider filling the right part. The slider's track
// catches the pointer; a press or drag sets the value under it.
UISlider& addSlider(Scene& scene, SceneObject& panel, const std::string& name,
                    const std::string& title, float y) {
  SceneObject& row = ScreenKit::rect(scene, &panel, name, {0, y}, {kRowWidth, 110});
  // Centred at -390 + 130 = -260, half its own width in from the row's left edge, so the text
  // starts exactly at that edge.
  ScreenKit::label(scene, row, "Title", {-kRowWidth / 2 + 130, 0}, {260, 90}, 44, title,
                   UILabel::Alignment::MiddleLeft);
  UIImage& track = ScreenKit::image(scene, row, "Slider", {kRowWidth / 2 - kSliderWidth / 2, 0},
                                    {kSliderWidth, 36}, kTrack);
  SceneObject& fill = ScreenKit::rect(scene, &track.sceneObject(), "Fill", {0, 0}, {0, 0});
  // Replaces the zero size given above: the fill takes its extent from the track.
  fill.getComponent<RectTransform>()->stretch();
  UIImage& fillImage = fill.addComponent<UIImage>();
  fillImage.color = kFill;
  // The fill lies over the track and would otherwise take the pointer in its place; the knob is
  // set the same way.
  fillImage.raycastTarget = false;
  // The knob's centre runs over the track inset by half its width, so it never overhangs.
  SceneObject& area = ScreenKit::rect(scene, &track.sceneObject(), "HandleArea", {0, 0}, {-44, 0});
  // With the anchors on the track's opposite corners, the size of -44 counts relative to the
  // track: 460 - 44 = 416 units of travel for the knob's centre.
  area.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
  SceneObject& knob = ScreenKit::rect(scene, &area, "Handle", {0, 0}, {44, 44});
  UIImage& knobImage = knob.addComponent<UIImage>();
  knobImage.color = kKnob;
  knobImage.raycastTarget = false;
  // Sits on the track's own object, the one whose image receives the pointer.
  UISlider& slider = track.sceneObject().addComponent<UISlider>();
  slider.targetGraphic = track;
  slider.fillRect = *fill.getComponent<RectTransform>();
  slider.handleRect = *knob.getComponent<RectTransform>();
  return slider;
}

// A titled on/off switch row; its caption reads "on" or "off".
UILabel& addSwitch(Scene& scene, SceneObject& panel, const std::string& name,
                   const std::string& title, float y, std::function<void()> onClick) {
  SceneObject& row = ScreenKit::rect(scene, &panel, name, {0, y}, {kRowWidth, 110});
  ScreenKit::label(scene, row, "Title", {-kRowWidth / 2 + 190, 0}, {380, 90}, 40, title,
                   UILabel::Alignment::MiddleLeft);
  // Shares the sliders' centre, x = 160, so switches and sliders line up down the panel. The
  // caption is left empty here, and the caller must see that it gets its text.
  UIButton& toggle = ScreenKit::button(scene, row, "Switch", {kRowWidth / 2 - kSliderWidth / 2, 0},
                                       {220, 90}, ScreenKit::kNeutral, "", std::move(onClick));
  // Relies on ScreenKit::button giving its object a child named "Caption" that carries a label;
  // renaming that child there breaks this lookup.
  return *toggle.sceneObject().findChild("Caption")->getComponent<UILabel>();
}

// The export and import buttons side by side, the replay's export under them, and under that
// the line that tells what the last press came to, up to four lines (a refused file's reason, a
// folder's path).
void addSaveExchange(Scene& scene, SceneObject& panel, OptionMenuBehavior& menu) {
  // The handlers run long after this function has returned, so each keeps its own copy of the
  // reference and tests it before use.
  const Ref<OptionMenuBehavior> ref = menu;
  // The pair spans -385 to -15 and 15 to 385, together as wide as the 770 units of the replay
  // button below.
  ScreenKit::button(scene, panel, OptionsScreenBuilder::kExport, {-200, -375}, {370, 90},
                    ScreenKit::kNeutral, "EXPORT SAVE", [ref] {
                      if (ref) ref->onExportClicked();
                    });
  ScreenKit::button(scene, panel, OptionsScreenBuilder::kImport, {200, -375}, {370, 90},
                    ScreenKit::kNeutral, "IMPORT SAVE", [ref] {
                      if (ref) ref->onImportClicked();
                    });
  ScreenKit::button(scene, panel, OptionsScreenBuilder::kExportReplay, {0, -480}, {770, 90},
                    ScreenKit::kNeutral, "EXPORT LAST REPLAY", [ref] {
                      if (ref) ref->onExportReplayClicked();
                    });
  // Spans -535 to -645, between the replay button, which ends at -525, and the close button, which
  // starts at -660. Moving any of the three means checking the others.
  UILabel& message = ScreenKit::label(scene, panel, OptionsScreenBuilder::kExchangeMessage,
                                      {0, -590}, {840, 110}, 32);
  message.minFontSize = 22;
  menu.exchangeMessage = message;
}

// The display and pace options, kept in their own file: each switch flips one and saves it.
struct DisplaySwitches {
  Ref<UILabel> largeText, fastForward, autoSpeedUp;

  // Reads the options afresh on each call rather than remembering them, so the captions follow
  // changes made elsewhere too. A label that is not set is passed over.
  void show() const {
    const DisplayOptions& o = DisplayOptions::current();
    for (const auto& [label, on] :
         {std::pair{largeText, o.largeText}, std::pair{fastForward, o.fastForward},
          std::pair{autoSpeedUp, o.autoSpeedUp}}) {
      if (label) label->text = on ? "on" : "off";
    }
  }
  // The member pointer picks the flag, so one function serves all three switches. It changes a
  // copy and hands the whole set over, which leaves the other two flags as they were.
  void flip(bool DisplayOptions::*option) const {
    DisplayOptions o = DisplayOptions::current();
    o.*option = !(o.*option);
    const std::string error = DisplayOptions::set(o);
    // A non-empty result is an error message. It is only logged, and show() then reads the current
    // options again, so the captions tell what is in force and not what was asked for.
    if (!error.empty()) Log::write(error);
    show();
  }
};
}  // namespace

void OptionsScreenBuilder::build(Scene& scene, GameMonitor& gm) {
  SceneObject& canvas = ScreenKit::canvas(scene, "OptionsCanvas", kScreenOrder);
  SceneObject& root = ScreenKit::screen(scene, canvas, kScreen, {900, 1580});
  SceneObject& panel = ScreenKit::panelOf(root);
  ScreenKit::label(scene, panel, "Title", {0, 630}, {600, 100}, 68, "OPTIONS");
  // Rows are 110 high and 125 apart, from 500 down to -250, which leaves 15 units between
  // neighbours.
  UISlider& volume = addSlider(scene, panel, kVolume, "VOLUME", 500);
  UISlider& music = addSlider(scene, panel, kMusic, "MUSIC", 375);
  UISlider& effects = addSlider(scene, panel, kEffects, "EFFECTS", 250);
  // Only the row and its title are made here; the switch needs the menu's reference and follows
  // below.
  SceneObject& vibration = ScreenKit::rect(scene, &panel, kVibration, {0, 125}, {kRowWidth, 110});
  ScreenKit::label(scene, vibration, "Title", {-kRowWidth / 2 + 130, 0}, {260, 90}, 44, "VIBRATION",
                   UILabel::Alignment::MiddleLeft);

  // Added last, with everything it drives in place: it hides itself as it wakes.
  OptionMenuBehavior& menu = root.addComponent<OptionMenuBehavior>();
  const Ref<OptionMenuBehavior> ref = menu;
  menu.volumeSlider = volume;
  menu.musicSlider = music;
  menu.effectsSlider = effects;
  // The slider's new value is dropped on purpose: volumeSliderChange takes no argument, and the
  // menu holds the slider itself. The other two work alike.
  volume.onValueChanged.addListener([ref](float) {
    if (ref) ref->volumeSliderChange();
  });
  music.onValueChanged.addListener([ref](float) {
    if (ref) ref->musicSliderChange();
  });
  effects.onValueChanged.addListener([ref](float) {
    if (ref) ref->effectsSliderChange();
  });
  UIButton& toggle =
      ScreenKit::button(scene, vibration, "Switch", {kRowWidth / 2 - kSliderWidth / 2, 0},
                        {220, 90}, ScreenKit::kNeutral, "", [ref] {
                          if (ref) ref->onVibrationButtonClicked();
                        });
  menu.vibrationOption = toggle.sceneObject().findChild("Caption")->getComponent<UILabel>();
  // Shared by the three switch handlers and the opening button, which keep it alive after build
  // returns. Since they capture the pointer and not the labels, the first handler also sees the
  // labels assigned after it was made.
  auto switches = std::make_shared<DisplaySwitches>();
  switches->largeText = addSwitch(scene, panel, kLargeText, "BIG NUMBERS", 0,
                                  [switches] { switches->flip(&DisplayOptions::largeText); });
  switches->fastForward = addSwitch(scene, panel, kFastForward, "SPEED BUTTON", -125,
                                    [switches] { switches->flip(&DisplayOptions::fastForward); });
  switches->autoSpeedUp = addSwitch(scene, panel, kAutoSpeedUp, "AUTO x2", -250,
                                    [switches] { switches->flip(&DisplayOptions::autoSpeedUp); });
  addSaveExchange(scene, panel, menu);
  ScreenKit::button(scene, panel, kClose, {0, -710}, {320, 100}, ScreenKit::kBack, "CLOSE", [ref] {
    if (ref) ref->hide();
  });

  gm.wiring().optionMenu = menu;
  SceneObject& buttons = ScreenKit::canvas(scene, "OptionsButtonCanvas", kButtonOrder);
  const Ref<GameMonitor> monitor = gm;
  UIButton& open = ScreenKit::button(scene, buttons, kOpenButton, {0, -190}, {260, 90},
                                     ScreenKit::kNeutral, "OPTIONS", [monitor, switches] {
                                       // Comes before the menu opens, so the player does not meet
                                       // captions that are still empty or out of date.
                                       switches->show();
                                       if (monitor) monitor->showOptionMenu();
                                     });
  // Top middle, between the skills and upgrades buttons.
  open.sceneObject().getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
}
