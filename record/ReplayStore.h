#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SaveWriter;

// The replay files of a data folder. Its replays/ folder keeps the last kKeep attempts, named
// "attempt-YYYYMMDD-HHMMSS-<process>-<attempt>.bwr" (the time it was written, the run's
// process and the attempt's number in the run), so their names sort by age; replays/kept/
// holds the ones the player marked, which are never removed. Files are written on a thread of
// their own through the save file's path (temporary file, flush, rename), so an attempt's end
// never waits for the disk. Main thread only.
class ReplayStore {
 public:
  static constexpr size_t kKeep = 20;
  static constexpr const char* kFolder = "replays";
  static constexpr const char* kKeptFolder = "kept";
  static constexpr const char* kExtension = ".bwr";

  // folder: the data folder; replays/ is made in it when the first replay is added.
  explicit ReplayStore(std::string folder);
  // Waits for the writes handed over.
  ~ReplayStore();
  // Waits until every replay added is written.
  void flush();
  ReplayStore(const ReplayStore&) = delete;
  ReplayStore& operator=(const ReplayStore&) = delete;

  // Hands bytes over as the replay of the run's attempt-th attempt and removes the oldest
  // files past kKeep. Returns the file's path. Throws std::runtime_error naming the folder
  // when replays/ cannot be made.
  std::string add(std::vector<uint8_t> bytes, int attempt);
  [[nodiscard]] bool hasLast() const { return !m_lastPath.empty(); }
  // The last replay added: its path, once it is on the disk (it waits for the write), and
  // its name and bytes.
  [[nodiscard]] std::string lastPath();
  [[nodiscard]] std::string lastName() const;
  [[nodiscard]] const std::vector<uint8_t>& lastBytes() const { return m_lastBytes; }
  // Writes a copy of the last replay into kept/; returns its path. Throws std::runtime_error
  // saying why it cannot be kept.
  std::string keepLast();
  // Why writes finished since the last call failed, one line each.
  [[nodiscard]] std::vector<std::string> takeErrors();

 private:
  void prune();

  std::string m_folder;
  std::unique_ptr<SaveWriter> m_writer;
  std::vector<std::string> m_names;  // in replays/, oldest first
  std::string m_lastPath;
  std::vector<uint8_t> m_lastBytes;
};
