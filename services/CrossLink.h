#pragma once
#include <string_view>

// The sibling app's store page, opened from the game field's "more games" button through the
// platform's link opener. Only an https: link is opened; anything else, and a link the opener
// refuses, leaves a log line. Main thread only.
class CrossLink {
 public:
  static constexpr std::string_view kHttpsScheme = "https://";

  static void open(std::string_view link);
};
