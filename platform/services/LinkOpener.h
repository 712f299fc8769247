#pragma once
#include <string_view>

// Opens a link outside the game (the store page, a promoted app). SystemLinkOpener
// implements it on desktops; Services holds the installed one. Main thread only.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // True when the link was handed on; false when it was refused or could not be.
  virtual bool openURL(std::string_view url) = 0;
};
