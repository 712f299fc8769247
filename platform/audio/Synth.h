#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/SynthSound.h"

// Builds the game's short sounds as mono 16-bit PCM at kSampleRate. Deterministic:
// the same sound always gives the same samples (its noise has its own fixed seed,
// so building sounds never touches the game's random source).
class Synth {
 public:
  static constexpr int kSampleRate = 44100;

  [[nodiscard]] static std::vector<int16_t> render(SynthSound sound);
  // The sound's lower-case name ("coin"), and the sound of a name.
  [[nodiscard]] static std::string_view name(SynthSound sound);
  [[nodiscard]] static std::optional<SynthSound> byName(std::string_view name);
  // Every sound, in declaration order.
  [[nodiscard]] static const std::vector<SynthSound>& all();
};
