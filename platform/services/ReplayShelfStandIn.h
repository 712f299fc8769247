#pragma once
#include "platform/services/ReplayShelf.h"

// The shelf of a run that records nothing (a replay being watched, tests): no replay is there.
class ReplayShelfStandIn final : public ReplayShelf {
 public:
  static constexpr const char* kNone = "No replay in this game";

  [[nodiscard]] bool hasLast() const override { return false; }
  Outcome watchLast() override { return {false, kNone}; }
  Outcome keepLast() override { return {false, kNone}; }
  [[nodiscard]] std::optional<File> lastFile() const override { return std::nullopt; }
  void flush() override {}
};
