#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Custom analytics events (a name and text values) and the analytics SDK, which
// the game only initialises. A real SDK or JsonLinesAnalytics implements it;
// Services holds the installed one. Events are fire-and-forget: a failure to
// record one is logged, never reported to the caller. Main thread only.
class AnalyticsService {
 public:
  // Key and value pairs in the order given.
  using EventData = std::vector<std::pair<std::string, std::string>>;

  virtual ~AnalyticsService() = default;
  virtual void initializeSdk() = 0;
  [[nodiscard]] virtual bool isSdkInitialized() const = 0;
  virtual void customEvent(std::string_view name, const EventData& data) = 0;
};
