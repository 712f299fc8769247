#pragma once
#include <string>

#include "platform/services/AnalyticsService.h"

// Appends each custom event as one JSON line to a file, by default analytics.jsonl
// in the data folder (resolved at each event, so a later --data-dir counts):
//   {"event":"gameOver","frame":123,"data":{"level":"7"}}
// Keys keep their order; a repeated key keeps its first place and its last value.
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
// Lines go through SafeFileWriter::append: one that cannot be written whole (a full disk, a
// size limit) is not left cut off in the file, and a link or a pipe in the file's place is
// refused; the failure is logged once until an event is written again.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // An empty path means the data folder's analytics.jsonl.
  explicit JsonLinesAnalytics(std::string path = {});

  void initializeSdk() override;
  [[nodiscard]] bool isSdkInitialized() const override { return m_initialized; }
  // An empty name is refused with a log line.
  void customEvent(std::string_view name, const EventData& data) override;
  // The file events go to now.
  [[nodiscard]] std::string path() const;

 private:
  // error: empty when the line was written.
  void reportAppend(const std::string& file, const std::string& error);

  std::string m_path;
  bool m_initialized = false;
  bool m_failing = false;  // the last event could not be written
};
