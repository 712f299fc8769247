/*
 * Hands sounds from a background worker to the main thread through one future per sound. Starting
 * fills the map of futures and gives the matching promises to the worker; taking a sound waits on
 * its future or renders on the spot.
 */
#include "platform/audio/PreparedSounds.h"

#include <future>
#include <map>
#include <thread>
#include <utility>

#include "platform/audio/Synth.h"

namespace {
using Samples = std::vector<int16_t>;

std::map<SynthSound, std::future<Samples>>& pending() {
  static std::map<SynthSound, std::future<Samples>> futures;
  return futures;
}

std::vector<SynthSound> renderOrder() {
  std::vector<SynthSound> order{SynthSound::Music};
  for (const SynthSound s : Synth::all()) {
    if (s != SynthSound::Music) order.push_back(s);
  }
  return order;
}
}  // namespace

void PreparedSounds::start() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  std::vector<std::pair<SynthSound, std::promise<Samples>>> work;
  for (const SynthSound s : renderOrder()) {
    std::promise<Samples> promise;
    // Every future is in the map before the thread exists, so the worker never needs the map and
    // no lock is required.
    pending().emplace(s, promise.get_future());
    work.emplace_back(s, std::move(promise));
  }
  // Detached: it owns its promises and reads nothing but the synthesiser's constants, so
  // it may still be running when the program ends.
  std::thread([work = std::move(work)]() mutable {
    for (auto& [sound, promise] : work) promise.set_value(Synth::render(sound));
  }).detach();
}

std::vector<int16_t> PreparedSounds::take(SynthSound sound) {
  const auto it = pending().find(sound);
  // get() moves the samples out and leaves the future invalid but still in the map, so a second
  // take of the same sound lands here and renders again.
  if (it == pending().end() || !it->second.valid()) return Synth::render(sound);
  return it->second.get();
}
