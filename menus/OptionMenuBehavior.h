#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
// Its export and import buttons move the save between devices through the installed file
// exchange, and the last attempt's replay goes out the same way. An imported record takes over at
// once (saved, its volume and switch shown); the play behind the screen still holds the old one, so
// closing the screen after an import opens the game scene again, on the imported progress.
class OptionMenuBehavior : public ScreenBehavior {
 public:
  static constexpr float kOffScreen = 2000;  // local x and y while hidden

  Ref<UISlider> volumeSlider;    // the master volume
  Ref<UILabel> vibrationOption;  // "on" or "off"
  Ref<UISlider> musicSlider;     // the music volume, 0..1
  Ref<UISlider> effectsSlider;   // every other sound's volume, 0..1
  Ref<UILabel> exchangeMessage;  // what the last export or import came to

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
  // Saves the record, then offers the save file's bytes to the player as "savedGames.gd".
  void onExportClicked();
  // Offers the replay of the last attempt played (Services::replays) to the player, for a bug
  // report or a great run.
  void onExportReplayClicked();
  // Asks the player for a save file and, while the screen still shows when it comes, imports
  // it; a press while a file is awaited is ignored.
  void onImportClicked();

 private:
  void moveTo(float x, float y);
  void showVibration();
  void showRecordSettings();
  void takePicked(std::optional<std::vector<uint8_t>> bytes, const std::string& message);
  void tell(const std::string& message);
  void keepSoundSettings();
  void saveSoundSettings();

  // What the sliders set, kept here so that it can still be written when the scene goes.
  SoundSettings m_soundSettings;
  bool m_soundSettingsChanged = false;
  bool m_picking = false;
  bool m_imported = false;
};
