/*
 * Keeps the replays of a recording run through ReplayStore and turns its failures into log lines
 * or messages for the player. An attempt has to be added before it can be watched, kept or handed
 * out; until then those calls report that there is none, or fail with the store's reason.
 */
#include "app/DesktopReplayShelf.h"

#include <unistd.h>

#include <climits>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/services/SystemLinkOpener.h"

namespace {
// This program's own file, for starting a second game on a replay.
std::string ownProgram() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink adds no terminating zero, so the length must come from n. A failure gives an empty
  // string, which watchLast() reports.
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}
}  // namespace

void DesktopReplayShelf::add(std::vector<uint8_t> bytes, int attempt) {
  // Errors the store gathered earlier are logged first, before this replay can add its own.
  for (const std::string& line : m_store.takeErrors()) Log::write(line);
  try {
    (void)m_store.add(std::move(bytes), attempt);
  } catch (const std::runtime_error& e) {
    Log::write(std::string("Replays: ") + e.what());
  }
}

ReplayShelf::Outcome DesktopReplayShelf::watchLast() {
  if (!m_store.hasLast()) return {false, "No replay of this attempt yet"};
  if (!m_window) return {false, "A replay is watched in a window: brickwave --replay FILE"};
  const std::string program = ownProgram();
  // The path and the arguments go over as separate strings, so spaces in a file name need no
  // quoting.
  if (program.empty() ||
      !SystemLinkOpener::spawnDetached({program, "--replay", m_store.lastPath()}))
    return {false, "The replay window could not be opened"};
  return {true, "The replay opens in a window of its own"};
}

ReplayShelf::Outcome DesktopReplayShelf::keepLast() {
  try {
    return {true, "Kept as " + m_store.keepLast()};
  } catch (const std::runtime_error& e) {
    return {false, e.what()};
  }
}

std::optional<ReplayShelf::File> DesktopReplayShelf::lastFile() const {
  if (!m_store.hasLast()) return std::nullopt;
  return File{m_store.lastName(), m_store.lastBytes()};
}
