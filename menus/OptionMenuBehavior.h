#pragma once
#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"
#include "record/SoundSettings.h"

class UILabel;
class UISlider;

// The in-game options screen: the master volume, the music and effects volumes and the
// vibration switch. Showing it pauses the whole game (the controller's play, game time and
// every sound); hiding it lets everything run again at normal speed, whatever the state before
// it opened. Hidden means inactive and parked at (kOffScreen, kOffScreen).
// The master volume and the switch live in the player record and reach the save file with its
// next save; the music and effects volumes go to the sound settings file when the screen closes.
class OptionMenuBehavior : public ScreenBehavior {
 public:
  static constexpr float kOffScreen = 2000;  // local x and y while hidden

  Ref<UISlider> volumeSlider;    // the master volume
  Ref<UILabel> vibrationOption;  // "on" or "off"
  Ref<UISlider> musicSlider;     // the music volume, 0..1
  Ref<UISlider> effectsSlider;   // every other sound's volume, 0..1

  // Starts hidden: hide().
  void awake() override;
  void onDestroy() override;
  void show() override;
  void hide() override;

  // The sliders' and the switch's change events.
  void volumeSliderChange();
  void musicSliderChange();
  void effectsSliderChange();
  void onVibrationButtonClicked();

 private:
  void moveTo(float x, float y);
  void showVibration();
  void keepSoundSettings();
  void saveSoundSettings();

  // What the sliders set, kept here so that it can still be written when the scene goes.
  SoundSettings m_soundSettings;
  bool m_soundSettingsChanged = false;
};
