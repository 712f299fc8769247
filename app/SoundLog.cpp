/*
 * Writes one line for each sound as it starts, through a callback on the sound manager, and
 * reports write errors at close.
 */
#include "app/SoundLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/UsageError.h"
#include "platform/core/Time.h"
#include "play/control/GameMonitor.h"
#include "play/decor/SoundManager.h"

SoundLog::SoundLog(std::string path) : m_path(std::move(path)) {
  m_out.open(m_path, std::ios::trunc);
  if (!m_out) {
    throw UsageError("cannot write the sound log \"" + m_path + "\": " + std::strerror(errno));
  }
}

void SoundLog::attach(GameMonitor& gm) {
  if (SoundManager* sound = gm.soundManager()) sound->onSoundStarted = [this](SFX s) { write(s); };
}

void SoundLog::write(SFX sound) {
  m_out << Time::frameCount() << ' ' << sfxName(sound) << '\n';
}

bool SoundLog::close() {
  if (!m_out.is_open()) return true;
  m_out.close();
  // A stream's failure state sticks, so this catches a line that failed earlier as well as a
  // failed final flush.
  if (m_out.fail()) {
    std::fprintf(stderr, "brickwave: the sound log \"%s\" could not be written in full\n",
                 m_path.c_str());
    return false;
  }
  return true;
}
