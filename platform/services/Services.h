#pragma once
#include <memory>
#include <string>

class AdService;
class AnalyticsService;
class FileExchange;
class SocialSdk;
class Vibrator;
class LinkOpener;
class NetworkReachability;
class ReplayShelf;

// The installed platform services. The app installs them at start-up (real ones,
// or the stand-ins through installStandIns); tests install their own. A service
// asked for before any is installed is the headless stand-in, so nothing is ever
// missing. Services owns what is installed; references stay valid until the
// service is replaced or reset() runs. Main thread only.
class Services {
 public:
  struct StandIns {
    std::string adsMode = "ready";  // see StandInAdService::parseMode
    // Headless: the network reads as unreachable. Links are always only logged here; a
    // window run's Host installs the platform's link opener over the stand-in.
    bool headless = true;
    bool adOverlay = false;  // videos play as the in-game overlay (AdOverlay)
  };
  // Throws std::invalid_argument for a bad ads mode.
  static void installStandIns(const StandIns& options);
  // Drops every installed service (tests).
  static void reset();

  [[nodiscard]] static AdService& ads();
  [[nodiscard]] static AnalyticsService& analytics();
  [[nodiscard]] static SocialSdk& social();
  [[nodiscard]] static Vibrator& vibrator();
  [[nodiscard]] static LinkOpener& linkOpener();
  [[nodiscard]] static NetworkReachability& network();
  [[nodiscard]] static FileExchange& fileExchange();
  [[nodiscard]] static ReplayShelf& replays();

  // Hands the installed service to the caller, which installs another in its place (a replay
  // wraps them); an empty slot is filled with the stand-in when next asked for.
  [[nodiscard]] static std::unique_ptr<AdService> takeAds();
  [[nodiscard]] static std::unique_ptr<NetworkReachability> takeNetwork();
  [[nodiscard]] static std::unique_ptr<FileExchange> takeFileExchange();

  static void setAds(std::unique_ptr<AdService> s);
  static void setAnalytics(std::unique_ptr<AnalyticsService> s);
  static void setSocial(std::unique_ptr<SocialSdk> s);
  static void setVibrator(std::unique_ptr<Vibrator> s);
  static void setLinkOpener(std::unique_ptr<LinkOpener> s);
  static void setNetwork(std::unique_ptr<NetworkReachability> s);
  static void setFileExchange(std::unique_ptr<FileExchange> s);
  static void setReplays(std::unique_ptr<ReplayShelf> s);
};
