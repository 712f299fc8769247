/*
 * Keeps one slot per platform service in a single shared object and hands out references to what
 * the slots hold. A getter fills an empty slot before returning, so callers need no set-up and no
 * null check. A setter replaces the slot's content and destroys the service that was there, while
 * the take functions move ownership out and leave the slot empty. installStandIns() fills the
 * slots through the same setters.
 */
#include "platform/services/Services.h"

#include "platform/services/AdOverlay.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FileExchange.h"
#include "platform/services/FileExchangeStandIn.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/ReplayShelf.h"
#include "platform/services/ReplayShelfStandIn.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/StandInAdService.h"
#include "platform/services/StandInSocialSdk.h"
#include "platform/services/SystemLinkOpener.h"
#include "platform/services/Vibrator.h"
#include "platform/services/VibratorStandIn.h"

namespace {
struct Installed {
  std::unique_ptr<AdService> ads;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<SocialSdk> social;
  std::unique_ptr<Vibrator> vibrator;
  std::unique_ptr<LinkOpener> linkOpener;
  std::unique_ptr<NetworkReachability> network;
  std::unique_ptr<FileExchange> fileExchange;
  std::unique_ptr<ReplayShelf> replays;
};

// The object is built on the first call, so a getter used while other files' statics are still
// being initialised finds it ready.
Installed& installed() {
  static Installed s;
  return s;
}

// make runs only when the slot is empty and must not return null, because the result is
// dereferenced at once. It may return a pointer to a derived class, which converts on assignment.
template <class T, class Make>
T& orDefault(std::unique_ptr<T>& slot, Make make) {
  if (!slot) slot = make();
  return *slot;
}

// Links are only logged: a window run's Host installs the platform's real opener.
std::unique_ptr<LinkOpener> loggingLinkOpener() {
  return std::make_unique<SystemLinkOpener>(SystemLinkOpener::dryRun());
}

std::unique_ptr<NetworkReachability> networkFor(bool headless) {
  if (headless) {
    return std::make_unique<NetworkReachability>(NetworkReachability::Status::NotReachable);
  }
  return std::make_unique<NetworkReachability>();
}
}  // namespace

void Services::installStandIns(const StandIns& options) {
  // Parsed before the first setter runs, so a bad mode throws with the services installed earlier
  // still in place.
  const StandInAdService::Config ads = StandInAdService::parseMode(options.adsMode);
  auto adService = std::make_unique<StandInAdService>(ads);
  // The presenter has to be set here: the next statement moves the pointer away and leaves
  // adService null.
  if (options.adOverlay) adService->setPresenter(AdOverlay::presenter());
  setAds(std::move(adService));
  setAnalytics(std::make_unique<JsonLinesAnalytics>());
  setSocial(std::make_unique<StandInSocialSdk>());
  setVibrator(std::make_unique<VibratorStandIn>());
  setLinkOpener(loggingLinkOpener());
  setNetwork(networkFor(options.headless));
  setFileExchange(std::make_unique<FileExchangeStandIn>());
  setReplays(std::make_unique<ReplayShelfStandIn>());
}

void Services::reset() {
  // Assigning an empty Installed releases the old services slot by slot in declaration order, ads
  // first and replays last. The next getter call builds a fresh default.
  installed() = Installed{};
}

AdService& Services::ads() {
  return orDefault(installed().ads, [] { return std::make_unique<StandInAdService>(); });
}

AnalyticsService& Services::analytics() {
  return orDefault(installed().analytics, [] { return std::make_unique<JsonLinesAnalytics>(); });
}

SocialSdk& Services::social() {
  return orDefault(installed().social, [] { return std::make_unique<StandInSocialSdk>(); });
}

Vibrator& Services::vibrator() {
  return orDefault(installed().vibrator, [] { return std::make_unique<VibratorStandIn>(); });
}

LinkOpener& Services::linkOpener() {
  return orDefault(installed().linkOpener, [] { return loggingLinkOpener(); });
}

NetworkReachability& Services::network() {
  return orDefault(installed().network, [] { return networkFor(true); });
}

FileExchange& Services::fileExchange() {
  return orDefault(installed().fileExchange,
                   [] { return std::make_unique<FileExchangeStandIn>(); });
}

// Replacing a StandInAdService also drops its undelivered results, since they are tied to its
// lifetime. A null s just empties the slot, and the next ads() builds the default; the other
// setters treat null the same way.
void Services::setAds(std::unique_ptr<AdService> s) {
  installed().ads = std::move(s);
}

void Services::setAnalytics(std::unique_ptr<AnalyticsService> s) {
  installed().analytics = std::move(s);
}

void Services::setSocial(std::unique_ptr<SocialSdk> s) {
  installed().social = std::move(s);
}

void Services::setVibrator(std::unique_ptr<Vibrator> s) {
  installed().vibrator = std::move(s);
}

void Services::setLinkOpener(std::unique_ptr<LinkOpener> s) {
  installed().linkOpener = std::move(s);
}

void Services::setNetwork(std::unique_ptr<NetworkReachability> s) {
  installed().network = std::move(s);
}

void Services::setFileExchange(std::unique_ptr<FileExchange> s) {
  installed().fileExchange = std::move(s);
}

ReplayShelf& Services::replays() {
  return orDefault(installed().replays, [] { return std::make_unique<ReplayShelfStandIn>(); });
}

void Services::setReplays(std::unique_ptr<ReplayShelf> s) {
  installed().replays = std::move(s);
}

// Calling ads() first fills an empty slot, so the caller does not get null. References obtained
// earlier still point to the same object, which now lives only as long as the caller keeps it.
std::unique_ptr<AdService> Services::takeAds() {
  (void)ads();
  return std::move(installed().ads);
}

std::unique_ptr<NetworkReachability> Services::takeNetwork() {
  (void)network();
  return std::move(installed().network);
}

std::unique_ptr<FileExchange> Services::takeFileExchange() {
  (void)fileExchange();
  return std::move(installed().fileExchange);
}
