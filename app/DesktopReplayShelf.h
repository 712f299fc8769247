#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ReplayShelf.h"
#include "record/ReplayStore.h"

// The shelf of a run that records, on a desktop: the replays live in the data folder's
// replays/ (ReplayStore). Watching one opens a second window, a game of its own started as
// `brickwave --replay FILE` that plays in a temporary folder; a headless run has no window to
// open and says so. Main thread only.
class DesktopReplayShelf final : public ReplayShelf {
 public:
  // folder: the data folder; window: the run has a window (so a replay can be watched).
  DesktopReplayShelf(const std::string& folder, bool window) : m_store(folder), m_window(window) {}

  // An attempt's replay is made: it goes on the shelf as the last one.
  void add(std::vector<uint8_t> bytes, int attempt);

  [[nodiscard]] bool hasLast() const override { return m_store.hasLast(); }
  Outcome watchLast() override;
  Outcome keepLast() override;
  [[nodiscard]] std::optional<File> lastFile() const override;
  void flush() override { m_store.flush(); }

 private:
  ReplayStore m_store;
  bool m_window;
};
