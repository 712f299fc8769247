#pragma once
#include <fstream>
#include <string>

#include "play/decor/SFX.h"

class GameMonitor;

// The --sound-log file: one line per sound started, the engine's frame number and the sound's
// name ("120 GET_ITEM"), so a run can be checked without speakers. The file is replaced.
class SoundLog {
 public:
  // Throws UsageError naming the file when it cannot be written.
  explicit SoundLog(std::string path);
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  // Listens to the controller's sound manager; nothing is logged without one. The log must
  // outlive the scene.
  void attach(GameMonitor& gm);
  void write(SFX sound);
  // Flushes and closes the file; false, with a line on stderr, when a line was not written.
  [[nodiscard]] bool close();

 private:
  std::string m_path;
  std::ofstream m_out;
};
