/*
 * Maps a sound to a buzz length and passes it to the vibrator; SoundManager::playSound() calls
 * onSound() even when no audio source carries the sound.
 */
#include "play/decor/Haptics.h"

#include "platform/services/Services.h"
#include "platform/services/Vibrator.h"
#include "record/UserLocalData.h"

long Haptics::buzzFor(SFX sound) {
  switch (sound) {
    case SFX::WAVE_BLAST:
      return kWave;
    case SFX::WIN_GAME:
      return kWin;
    case SFX::GAMEOVER:
      return kGameOver;
    default:
      return 0;
  }
}

void Haptics::onSound(SFX sound) {
  const long ms = buzzFor(sound);
  if (ms > 0 && UserLocalData::getInstance().isVibrationEnabled) Services::vibrator().vibrate(ms);
}
