/*
 * Checks a link against LinkRule, then hands an argument vector to the stored Spawn, which
 * dryRun() replaces with one that only logs.
 */
#include "platform/services/SystemLinkOpener.h"

#include "platform/core/LinkRule.h"
#include "platform/core/Log.h"

SystemLinkOpener::SystemLinkOpener(Spawn spawn) : m_spawn(std::move(spawn)) {}

SystemLinkOpener SystemLinkOpener::dryRun() {
  return SystemLinkOpener([](const std::vector<std::string>& argv) {
    Log::info("Link opener (headless): would run {} \"{}\"", argv[0], argv[1]);
    return true;
  });
}

bool SystemLinkOpener::openURL(std::string_view url) {
  if (const auto why = LinkRule::refusal(url)) {
    // The link itself may be hostile: log its length, not its bytes.
    Log::info("Link opener: refused a link of {} bytes: {}", url.size(), *why);
    return false;
  }
  // A true result says only that the spawn succeeded, not that the link was shown.
  if (!m_spawn({"xdg-open", std::string(url)})) {
    Log::write("Link opener: could not start xdg-open");
    return false;
  }
  return true;
}
