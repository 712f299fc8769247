#include "platform/services/BrowserLinkOpener.h"

#include <emscripten.h>

#include <string>

#include "platform/core/LinkRule.h"
#include "platform/core/Log.h"

bool BrowserLinkOpener::openURL(std::string_view url) {
  if (const auto why = LinkRule::refusal(url)) {
    // The link itself may be hostile: log its length, not its bytes.
    Log::info("Link opener: refused a link of {} bytes: {}", url.size(), *why);
    return false;
  }
  const std::string link(url);
  // A blocked pop-up is the player's choice, not an error: it is logged.
  const int opened =
      EM_ASM_INT({ return Module.brickwaveOpenLink(UTF8ToString($0)); }, link.c_str());
  if (!opened) Log::write("Link opener: the browser kept the link from opening");
  return true;
}
