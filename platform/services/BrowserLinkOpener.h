#pragma once
#include "platform/services/LinkOpener.h"

// Opens https: links (LinkRule) in a new browser tab with window.open, with no opener and
// no referrer handed to the page. Anything else is refused with a log line saying why.
class BrowserLinkOpener final : public LinkOpener {
 public:
  bool openURL(std::string_view url) override;
};
