/*
 * Acts out ad shows without a network. show() wraps the caller's callback in a one-shot Fire,
 * picks an outcome from the placement's readiness and the mode, and delivers it through tasks
 * posted to the main thread. A video that plays ends either when the presenter closes it or when
 * runOut() sees its deadline pass. The counter behind m_pending is shared with those tasks through
 * weak pointers, which is how they notice that the service is gone.
 */
#include "platform/services/StandInAdService.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"

StandInAdService::Config StandInAdService::parseMode(std::string_view text) {
  if (text == "ready") return {Mode::Ready, kDefaultSeconds};
  if (text == "unavailable") return {Mode::Unavailable, kDefaultSeconds};
  if (text == "fail") return {Mode::Fail, 0};
  if (text == "skip") return {Mode::Skip, 0};
  constexpr std::string_view kFinishAfter = "finish-after-";
  if (text.starts_with(kFinishAfter)) {
    const std::string_view number = text.substr(kFinishAfter.size());
    double seconds = -1;
    // The number must use up the whole rest of the text: "finish-after-2.5" gives 2.5 seconds,
    // while "finish-after-2x" stops at the x and throws. The range test also turns away "nan" and
    // "inf", which from_chars can parse.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (ec == std::errc() && end == number.data() + number.size() && seconds >= 0 &&
        seconds <= kMaxFinishSeconds) {
      return {Mode::FinishAfter, seconds};
    }
  }
  throw std::invalid_argument(
      "unknown ad mode \"" + std::string(text) +
      "\": use ready, unavailable, fail, skip or finish-after-S (S from 0 to " +
      std::to_string(static_cast<int>(kMaxFinishSeconds)) + ")");
}

StandInAdService::StandInAdService() : StandInAdService(Config{}) {}

StandInAdService::StandInAdService(Config config) : m_config(config) {}

void StandInAdService::setReady(std::string placement, bool ready) {
  m_ready[std::move(placement)] = ready;
}

bool StandInAdService::isReady(std::string_view placement) const {
  // An entry made by setReady() wins over the mode in both directions.
  if (auto it = m_ready.find(placement); it != m_ready.end()) return it->second;
  return m_config.mode != Mode::Unavailable;
}

StandInAdService::Fire StandInAdService::fireOnce(ShowOptions options) const {
  ++*m_pending;
  std::weak_ptr<int> pending = m_pending;
  // Copying a std::function copies its captures, so the handler sits behind a shared pointer: all
  // copies of one Fire share a single delivery.
  auto handler =
      std::make_shared<std::function<void(ShowResult)>>(std::move(options.resultCallback));
  return [pending, handler](ShowResult result) {
    const auto count = pending.lock();
    if (!count || !*handler) return;
    --*count;
    // The count is lowered and the handler emptied before the callback runs, so a callback that
    // starts another show or fires again finds this one already finished.
    auto callback = std::exchange(*handler, {});
    if (callback) callback(result);
  };
}

void StandInAdService::fireNextFrame(const Fire& fire, ShowResult result) {
  MainThread::post([fire, result] { fire(result); });
}

// Checks the deadline at the start of each frame by posting itself again.
void StandInAdService::runOut(double until, Fire fire) const {
  std::weak_ptr<int> alive = m_pending;
  MainThread::post([this, alive, until, fire = std::move(fire)]() mutable {
    // This test must come before any use of this, which dangles once the service is destroyed.
    if (alive.expired()) return;
    if (Time::unscaledTimeExact() >= until) {
      fire(ShowResult::Finished);
    } else {
      runOut(until, std::move(fire));
    }
  });
}

void StandInAdService::show(std::string_view placement, ShowOptions options) {
  Fire fire = fireOnce(std::move(options));
  if (!isReady(placement)) {
    Log::info("Ad stand-in: placement \"{}\" is not ready", placement);
    fireNextFrame(fire, ShowResult::Failed);
    return;
  }
  switch (m_config.mode) {
    case Mode::Fail:
      fireNextFrame(fire, ShowResult::Failed);
      return;
    case Mode::Skip:
      fireNextFrame(fire, ShowResult::Skipped);
      return;
    case Mode::Ready:
    case Mode::FinishAfter:
    case Mode::Unavailable:  // made ready by setReady
      break;
  }
  Log::info("Ad stand-in: playing \"{}\" for {} s", placement, m_config.seconds);
  if (m_presenter) {
    // The close function captures only fire, not the service, so the presenter may call it after
    // the service is gone. A second call has no effect.
    m_presenter(std::string(placement), m_config.seconds,
                [fire](ShowResult result) { fireNextFrame(fire, result); });
  } else {
    runOut(Time::unscaledTimeExact() + m_config.seconds, std::move(fire));
  }
}
