/*
 * Pauses the game while the options are open and applies each control's change at once. Master
 * volume and vibration are written into the shared record, while the music and effects volumes are
 * copied from the SoundManager into m_soundSettings and saved in hide() or onDestroy(). An import
 * is answered through a callback, so m_picking and isShowing decide whether a request is accepted
 * and its answer still wanted. A successful import sets m_imported, which makes hide() load the
 * scene again.
 */
#include "menus/OptionMenuBehavior.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/FileExchange.h"
#include "platform/services/ReplayShelf.h"
#include "platform/services/Services.h"
#include "platform/services/Vibrator.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "play/control/GameMonitor.h"
#include "play/decor/Haptics.h"
#include "play/decor/SoundManager.h"
#include "record/SaveTransfer.h"
#include "record/UserLocalData.h"

namespace {
// Gives null when the scene has no GameMonitor, so callers test the result before use.
SoundManager* soundManager(Scene& scene) {
  const GameMonitor* gm = GameMonitor::in(scene);
  return gm ? gm->soundManager() : nullptr;
}
}  // namespace

void OptionMenuBehavior::awake() {
  ScreenBehavior::awake();
  hide();
}

// Leaving the game with the screen open still keeps the volumes it set.
void OptionMenuBehavior::onDestroy() {
  // Writes the copy in m_soundSettings, so the SoundManager need not exist any more at this point.
  saveSoundSettings();
}

void OptionMenuBehavior::show() {
  ScreenBehavior::show();
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->freezePlay();
  moveTo(0, 0);
  Time::setTimeScale(0);
  AudioListener::setPause(true);
  showRecordSettings();
  if (SoundManager* sound = soundManager(scene())) {
    // Setting the slider without a notification keeps musicSliderChange() from running, so merely
    // opening the screen does not mark the sound settings as changed.
    if (UISlider* s = musicSlider.get()) s->setValueWithoutNotify(sound->musicVolume());
    if (UISlider* s = effectsSlider.get()) s->setValueWithoutNotify(sound->effectsVolume());
  }
  tell("");
}

void OptionMenuBehavior::hide() {
  isShowing = false;
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->resumePlay();
  moveTo(kOffScreen, kOffScreen);
  Time::setTimeScale(1);
  AudioListener::setPause(false);
  saveSoundSettings();
  ScreenBehavior::hide();
  // Comes last, so that saveSoundSettings() has run before the scene is loaded again.
  if (m_imported) Engine::current().loadScene(scene().name());
}

void OptionMenuBehavior::volumeSliderChange() {
  if (!volumeSlider) return;
  UserLocalData::getInstance().volume = volumeSlider->value();
  AudioListener::setVolume(UserLocalData::getInstance().volume);
}

void OptionMenuBehavior::musicSliderChange() {
  SoundManager* sound = soundManager(scene());
  if (!sound || !musicSlider) return;
  sound->setMusicVolume(musicSlider->value());
  keepSoundSettings();
}

void OptionMenuBehavior::effectsSliderChange() {
  SoundManager* sound = soundManager(scene());
  if (!sound || !effectsSlider) return;
  sound->setEffectsVolume(effectsSlider->value());
  keepSoundSettings();
}

void OptionMenuBehavior::onVibrationButtonClicked() {
  // A reference into the shared record, so the flip below changes the record itself.
  bool& enabled = UserLocalData::getInstance().isVibrationEnabled;
  enabled = !enabled;
  showVibration();
  // The player feels at once what the switch turned on.
  if (enabled) Services::vibrator().vibrate(Haptics::kSwitchedOn);
}

void OptionMenuBehavior::onExportClicked() {
  const SaveTransfer::Export save = SaveTransfer::exportRecord();
  const FileExchange::Offered offered =
      Services::fileExchange().offer(SaveTransfer::kFileName, save.bytes);
  // The bytes are offered even when saving here failed; the error is then added to the exchange's
  // own message, so the player learns of both.
  if (save.saveError.empty()) {
    tell(offered.message);
  } else {
    tell(offered.message + " (progress cannot be saved here: " + save.saveError + ")");
  }
}

void OptionMenuBehavior::onExportReplayClicked() {
  const std::optional<ReplayShelf::File> last = Services::replays().lastFile();
  if (!last) return tell("No attempt has a replay yet: play one first");
  tell(Services::fileExchange().offer(last->name, last->bytes).message);
}

void OptionMenuBehavior::onImportClicked() {
  if (m_picking) return;
  // Set before pick(): were the callback to run inside that call, setting the flag afterwards
  // would leave it up and block later imports.
  m_picking = true;
  // The callback holds a Ref and tests it instead of using a bare this, because the screen can be
  // destroyed while the player is still choosing.
  const Ref<OptionMenuBehavior> self = *this;
  Services::fileExchange().pick(
      [self](std::optional<std::vector<uint8_t>> bytes, const std::string& message) {
        if (self) {
          self->takePicked(std::move(bytes), message);
        } else {
          Log::write("Options: the screen went before the file to import came; nothing imported");
        }
      });
}

void OptionMenuBehavior::takePicked(std::optional<std::vector<uint8_t>> bytes,
                                    const std::string& message) {
  // Lowered ahead of the early returns, so a cancelled or failed import can be tried again.
  m_picking = false;
  if (!isShowing) {
    Log::write("Options: the screen closed before the file to import came; nothing imported");
    return;
  }
  if (!bytes) {
    tell(message);
    return;
  }
  const SaveTransfer::Import result = SaveTransfer::importRecord(*bytes);
  if (!result.ok) {
    tell(result.message);
    return;
  }
  m_imported = true;
  // The listener must take the imported volume first, because showRecordSettings() places the
  // slider by AudioListener::volume(), not by the record.
  AudioListener::setVolume(UserLocalData::getInstance().volume);
  showRecordSettings();
  tell(result.message + " Close to play on.");
}

void OptionMenuBehavior::moveTo(float x, float y) {
  Vec3& p = transform().localPosition;
  p.x = x;
  p.y = y;
}

void OptionMenuBehavior::showVibration() {
  if (UILabel* label = vibrationOption.get())
    label->text = UserLocalData::getInstance().isVibrationEnabled ? "on" : "off";
}

void OptionMenuBehavior::showRecordSettings() {
  if (UISlider* s = volumeSlider.get()) s->setValueWithoutNotify(AudioListener::volume());
  showVibration();
}

void OptionMenuBehavior::tell(const std::string& message) {
  if (UILabel* label = exchangeMessage.get()) label->text = message;
  if (!message.empty()) Log::write("Options: " + message);
}

void OptionMenuBehavior::keepSoundSettings() {
  if (SoundManager* sound = soundManager(scene())) {
    // Both values are read back from the SoundManager, so moving one slider stores the other
    // volume as it stands.
    m_soundSettings.musicVolume = sound->musicVolume();
    m_soundSettings.effectsVolume = sound->effectsVolume();
    m_soundSettingsChanged = true;
  }
}

void OptionMenuBehavior::saveSoundSettings() {
  // Keeps the hide() made by awake() from writing the file, and onDestroy() from writing it again
  // after hide() has done so.
  if (!m_soundSettingsChanged) return;
  (void)m_soundSettings.saveOrLog();
  m_soundSettingsChanged = false;
}
