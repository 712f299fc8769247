#include "services/CrossLink.h"

#include "platform/core/Log.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"

void CrossLink::open(std::string_view link) {
  if (!link.starts_with(kHttpsScheme)) {
    Log::info("showCross: the sibling app's store link \"{}\" is not an https: link; not opened",
              link);
    return;
  }
  if (!Services::linkOpener().openURL(link))
    Log::info("showCross: the link opener refused \"{}\"", link);
}
