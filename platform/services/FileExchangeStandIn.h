#pragma once
#include <string>
#include <vector>

#include "platform/services/FileExchange.h"

// The headless file exchange: nothing leaves the process. offer keeps the file in memory and
// logs it; pick hands back the file offered last, at once, or says that none was.
class FileExchangeStandIn final : public FileExchange {
 public:
  Offered offer(std::string_view name, std::span<const std::uint8_t> bytes) override;
  void pick(Picked done) override;

 private:
  std::string m_name;
  std::optional<std::vector<std::uint8_t>> m_kept;
};
