#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LinkRule.h"
#include "platform/services/DetachedProcess.h"
#include "platform/services/LinkOpener.h"

// Opens https: links with the desktop's handler: `xdg-open URL`, started with
// posix_spawnp and an argument vector, never through a shell. Anything but a
// plain https: link (LinkRule) is refused with a log line saying why.
class SystemLinkOpener final : public LinkOpener {
 public:
  static constexpr size_t kMaxLength = LinkRule::kMaxLength;
  // Starts argv[0] with its arguments; true when it started.
  using Spawn = std::function<bool(const std::vector<std::string>& argv)>;

  // The default spawns the process for real and reaps it in the background.
  explicit SystemLinkOpener(Spawn spawn = spawnDetached);
  // An opener for headless runs: checks links the same way, logs instead of opening.
  [[nodiscard]] static SystemLinkOpener dryRun();

  bool openURL(std::string_view url) override;

  // Why url would be refused, or nothing when it is acceptable.
  [[nodiscard]] static std::optional<std::string> refusal(std::string_view url) {
    return LinkRule::refusal(url);
  }
  static bool spawnDetached(const std::vector<std::string>& argv) {
    return DetachedProcess::start(argv);
  }

 private:
  Spawn m_spawn;
};
