#include "menus/OptionMenuBehavior.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/Services.h"
#include "platform/services/Vibrator.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "play/control/GameMonitor.h"
#include "play/decor/Haptics.h"
#include "play/decor/SoundManager.h"
#include "record/UserLocalData.h"

namespace {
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
  saveSoundSettings();
}

void OptionMenuBehavior::show() {
  ScreenBehavior::show();
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->freezePlay();
  moveTo(0, 0);
  Time::setTimeScale(0);
  AudioListener::setPause(true);
  if (UISlider* s = volumeSlider.get()) s->setValueWithoutNotify(AudioListener::volume());
  if (SoundManager* sound = soundManager(scene())) {
    if (UISlider* s = musicSlider.get()) s->setValueWithoutNotify(sound->musicVolume());
    if (UISlider* s = effectsSlider.get()) s->setValueWithoutNotify(sound->effectsVolume());
  }
  showVibration();
}

void OptionMenuBehavior::hide() {
  isShowing = false;
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->resumePlay();
  moveTo(kOffScreen, kOffScreen);
  Time::setTimeScale(1);
  AudioListener::setPause(false);
  saveSoundSettings();
  ScreenBehavior::hide();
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
  bool& enabled = UserLocalData::getInstance().isVibrationEnabled;
  enabled = !enabled;
  showVibration();
  // The player feels at once what the switch turned on.
  if (enabled) Services::vibrator().vibrate(Haptics::kSwitchedOn);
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

void OptionMenuBehavior::keepSoundSettings() {
  if (SoundManager* sound = soundManager(scene())) {
    m_soundSettings.musicVolume = sound->musicVolume();
    m_soundSettings.effectsVolume = sound->effectsVolume();
    m_soundSettingsChanged = true;
  }
}

void OptionMenuBehavior::saveSoundSettings() {
  if (!m_soundSettingsChanged) return;
  (void)m_soundSettings.saveOrLog();
  m_soundSettingsChanged = false;
}
