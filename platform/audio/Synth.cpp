#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRelease = 0.006;  // every note fades out over its last 6 ms: no clicks

enum class Wave { Sine, Square, Triangle, Noise };

struct Note {
  double start = 0;   // seconds
  double length = 0;  // seconds
  double from = 440;  // Hz (for noise: the low-pass cut-off)
  double to = 440;    // Hz at the note's end, swept exponentially
  Wave wave = Wave::Sine;
  float gain = 0.3f;
  double attack = 0.002;  // seconds of linear rise
  double decay = 0;       // exponential time constant in seconds; 0 holds the level
};

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// and 57 gives 220.
double midiHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A float mix buffer. A wrapping track folds tails past its end back to the start,
// which is what makes the music loop without a seam.
class Track {
 public:
  Track(double seconds, bool wrap)
      : m_mix(static_cast<size_t>(seconds * Synth::kSampleRate)), m_wrap(wrap) {}

  void add(const Note& n) {
    const double sr = Synth::kSampleRate;
    const auto first = static_cast<size_t>(n.start * sr);
    const auto count = static_cast<size_t>(n.length * sr);
    const bool isNoise = n.wave == Wave::Noise;
    // The per-sample factor that takes the pitch from n.from to n.to in count steps. The sweep is
    // even in musical intervals, not in hertz: 1600 to 220 passes about 593 halfway. Both
    // frequencies must be above zero.
    const double sweep = count > 0 ? std::pow(n.to / n.from, 1.0 / static_cast<double>(count)) : 1;
    double phase = 0, filtered = 0, freq = n.from;
    for (size_t i = 0; i < count; ++i, freq *= sweep) {
      const double t = static_cast<double>(i) / sr;
      double v = 0;
      if (isNoise) {  // white noise through a one-pole low-pass at freq
        // The coefficient follows the swept cut-off: at 4000 Hz it is about 0.43, so each sample
        // moves 43% of the way towards the new noise value; a lower cut-off moves less and sounds
        // duller.
        filtered += (1 - std::exp(-2 * kPi * freq / sr)) * (noise() - filtered);
        v = filtered;
      } else {
        v = oscillate(n.wave, phase);
        // Phase counts cycles and is accumulated instead of computed from t, so a changing
        // frequency bends the wave without jumps. At 880 Hz it advances by about 0.02 per sample.
        phase = std::fmod(phase + freq / sr, 1.0);
      }
      put(first + i, static_cast<float>(v * envelope(n, t)) * n.gain);
    }
  }

  [[nodiscard]] std::vector<int16_t> toPcm() const {
    std::vector<int16_t> out(m_mix.size());
    // Overlapping notes can sum past full scale; clamping first keeps the conversion within
    // int16_t, with 1.0 becoming 32767 and -1.0 becoming -32767.
    std::transform(m_mix.begin(), m_mix.end(), out.begin(), [](float v) {
      return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
  }

 private:
  static double oscillate(Wave w, double phase) {
    switch (w) {
      case Wave::Sine:
        return std::sin(2 * kPi * phase);
      case Wave::Square:
        return phase < 0.5 ? 0.7 : -0.7;  // a square is loud: tamed to sit with the others
      case Wave::Triangle:
        // Runs from 1 at phase 0 down to -1 at 0.5 and back up. It starts at its peak, so a
        // triangle note needs some attack to avoid a click.
        return 4 * std::abs(phase - 0.5) - 1;
      case Wave::Noise:
        break;
    }
    return 0;
  }

  // Multiplies the attack ramp, the decay and the final fade. The decay runs from the note's
  // start, not from the end of the attack, so a long attack peaks below 1.
  static double envelope(const Note& n, double t) {
    double e = n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0;
    if (n.decay > 0) e *= std::exp(-t / n.decay);
    // Full level until 6 ms before the end, half at 3 ms, zero at the end.
    return e * std::clamp((n.length - t) / kRelease, 0.0, 1.0);
  }

  // xorshift32 with a fixed seed: the same sound always gets the same noise.
  double noise() {
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    // Maps the 32-bit state to between -1 and 1. The state can't become 0, because xorshift turns
    // a nonzero value into another nonzero one.
    return static_cast<double>(m_seed) / 2147483648.0 - 1.0;
  }

  void put(size_t index, float v) {
    if (index >= m_mix.size()) {
      if (!m_wrap) return;
      // The modulo needs a non-empty buffer, so a wrapping track must last at least one sample.
      index %= m_mix.size();
    }
    m_mix[index] += v;
  }

  std::vector<float> m_mix;
  bool m_wrap;
  uint32_t m_seed = 0x9E3779B9u;
};

std::vector<int16_t> notes(double seconds, std::initializer_list<Note> list) {
  Track track(seconds, false);
  for (const Note& n : list) track.add(n);
  return track.toPcm();
}

std::vector<int16_t> arpeggio(std::initializer_list<int> midi, double step, double last, Wave w,
                              float gain) {
  // Four notes with a step of 0.09 and a last note of 0.45 get a buffer of 0.81 s, with starts at
  // 0, 0.09, 0.18 and 0.27.
  Track track(step * static_cast<double>(midi.size()) + last, false);
  double at = 0;
  size_t i = 0;
  for (int m : midi) {
    const bool final = ++i == midi.size();
    // Notes before the last ring for one and a half steps, so each overlaps the next and the line
    // sounds joined.
    const double len = final ? last : step * 1.5;
    track.add({at, len, midiHz(m), midiHz(m), w, gain, 0.004, final ? last / 2.5 : step});
    at += step;
  }
  return track.toPcm();
}

// Four bars at 120 beats per minute (8 s): A minor, F, C, G with a soft lead.
std::vector<int16_t> music() {
  constexpr double kBeat = 0.5;
  constexpr std::array<std::array<int, 3>, 4> kChords{
      {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
  // Each row is one bar's chord, and kBass holds the root for the same bar.
  constexpr std::array<int, 4> kBass{45, 41, 48, 43};
  // Eight entries per bar, each half a beat long; -1 is a rest.
  constexpr std::array<int, 32> kLead{76, -1, 72, 74, 76, -1, 79, 76, 77, -1, 76,
                                      72, 69, -1, 72, -1, 72, 76, 79, -1, 76, 74,
                                      72, -1, 74, -1, 71, 74, 79, -1, 74, -1};
  Track track(16 * kBeat, true);
  for (size_t bar = 0; bar < 4; ++bar) {
    const double t0 = static_cast<double>(bar) * 4 * kBeat;
    for (int m : kChords[bar]) {
      // The extra 0.3 s blends each chord into the next bar. The last one runs from 6 to 8.3 s, so
      // its tail wraps onto the first 0.3 s of the loop.
      track.add({t0, 4 * kBeat + 0.3, midiHz(m), midiHz(m), Wave::Sine, 0.06f, 0.25, 2.5});
    }
    for (int beat = 0; beat < 4; ++beat) {
      // The last beat of each bar plays a fifth above the root, at 1.5 times its frequency, to
      // lead into the next bar.
      const double f = midiHz(kBass[bar]) * (beat == 3 ? 1.5 : 1.0);
      track.add({t0 + beat * kBeat, kBeat, f, f, Wave::Triangle, 0.16f, 0.01, 0.3});
    }
  }
  for (size_t i = 0; i < kLead.size(); ++i) {
    if (kLead[i] < 0) continue;
    const double f = midiHz(kLead[i]);
    track.add({static_cast<double>(i) * kBeat / 2, 0.45, f, f, Wave::Sine, 0.1f, 0.01, 0.18});
  }
  return track.toPcm();
}

// A looping tune of four chords, one bar each: held chord tones, a bass note on every beat and
// a lead line of eighth notes (-1 rests); tails fold back into the start.
struct Tune {
  double beat;
  std::array<std::array<int, 3>, 4> chords;
  std::array<int, 4> bass;
  std::array<int, 32> lead;
  Wave leadWave;
  float chordGain, bassGain, leadGain;
};

std::vector<int16_t> tune(const Tune& t) {
  Track track(16 * t.beat, true);
  for (size_t bar = 0; bar < 4; ++bar) {
    const double t0 = static_cast<double>(bar) * 4 * t.beat;
    for (int m : t.chords[bar]) {
      track.add({t0, 4 * t.beat + 0.3, midiHz(m), midiHz(m), Wave::Sine, t.chordGain, 0.3, 3});
    }
    for (int beat = 0; beat < 4; ++beat) {
      const double f = midiHz(t.bass[bar]);
      track.add({t0 + beat * t.beat, t.beat, f, f, Wave::Triangle, t.bassGain, 0.01, 0.3});
    }
  }
  for (size_t i = 0; i < t.lead.size(); ++i) {
    if (t.lead[i] < 0) continue;
    const double f = midiHz(t.lead[i]);
    track.add({static_cast<double>(i) * t.beat / 2, t.beat * 0.9, f, f, t.leadWave, t.leadGain,
               0.01, t.beat * 0.4});
  }
  return track.toPcm();
}

// The menu: C, A minor, F, G at 120 beats per minute, a bright triangle lead (8 s).
std::vector<int16_t> theme() {
  return tune({0.5,
               {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}},
               {48, 45, 41, 43},
               {72, 76, 79, 76, 72, -1, 74, 76, 69, 72, 76, -1, 74, 72, 69, -1,
                65, 69, 72, 74, 76, -1, 74, 72, 71, 74, 79, -1, 77, 74, 71, -1},
               Wave::Triangle,
               0.05f,
               0.14f,
               0.12f});
}

// The result screens: F major 7, E minor 7, D minor, C at 80 beats per minute, a sparse sine
// line over soft chords (12 s).
std::vector<int16_t> calm() {
  return tune({0.75,
               {{{57, 60, 64}, {55, 59, 62}, {53, 57, 60}, {52, 55, 60}}},
               {41, 40, 38, 36},
               {72, -1, -1, 69, -1, -1, 67, -1, 71, -1, -1, 67, -1, -1, 64, -1,
                69, -1, -1, 65, -1, -1, 62, -1, 67, -1, -1, 64, -1, 60, -1, -1},
               Wave::Sine,
               0.05f,
               0.1f,
               0.09f});
}

constexpr std::array<std::pair<SynthSound, std::string_view>, 17> kNames{{
    {SynthSound::Blip, "blip"},
    {SynthSound::Hit, "hit"},
    {SynthSound::Explosion, "explosion"},
    {SynthSound::Laser, "laser"},
    {SynthSound::Coin, "coin"},
    {SynthSound::LevelUp, "levelup"},
    {SynthSound::Win, "win"},
    {SynthSound::GameOver, "gameover"},
    {SynthSound::Wave, "wave"},
    {SynthSound::Tick, "tick"},
    {SynthSound::Pop, "pop"},
    {SynthSound::Music, "music"},
    {SynthSound::Bounce, "bounce"},
    {SynthSound::Spark, "spark"},
    {SynthSound::Purchase, "purchase"},
    {SynthSound::Theme, "theme"},
    {SynthSound::Calm, "calm"},
}};
}  // namespace

std::vector<int16_t> Synth::render(SynthSound sound) {
  switch (sound) {
    case SynthSound::Blip:
      return notes(0.07, {{0, 0.07, 880, 880, Wave::Square, 0.35f, 0.002, 0.03}});
    case SynthSound::Hit:
      // Soft: a full field knocks many times a second, over the bounces and pops.
      return notes(0.09, {{0, 0.09, 520, 180, Wave::Triangle, 0.22f, 0.001, 0.04},
                          {0, 0.03, 4000, 4000, Wave::Noise, 0.14f, 0.0, 0.01}});
    case SynthSound::Explosion:
      return notes(0.75, {{0, 0.75, 2500, 120, Wave::Noise, 0.9f, 0.003, 0.2},
                          {0, 0.4, 90, 40, Wave::Sine, 0.5f, 0.003, 0.15}});
    case SynthSound::Laser:
      // With the hits, bounces and pops of a full field it still mixes below full scale.
      return notes(0.22, {{0, 0.22, 1600, 220, Wave::Square, 0.2f, 0.002, 0.12}});
    case SynthSound::Coin:
      return notes(0.32, {{0, 0.08, 988, 988, Wave::Square, 0.3f, 0.002, 0},
                          {0.07, 0.25, 1319, 1319, Wave::Square, 0.3f, 0.002, 0.1}});
    case SynthSound::LevelUp:
      return arpeggio({72, 76, 79, 84}, 0.09, 0.45, Wave::Triangle, 0.45f);
    case SynthSound::Win:
      return arpeggio({67, 72, 76, 79, 84}, 0.12, 0.7, Wave::Square, 0.3f);
    case SynthSound::GameOver:
      return arpeggio({67, 63, 60, 55}, 0.22, 0.7, Wave::Triangle, 0.45f);
    case SynthSound::Wave:
      return notes(0.7, {{0, 0.7, 200, 3000, Wave::Noise, 0.8f, 0.35, 0.5},
                         {0, 0.7, 60, 120, Wave::Sine, 0.35f, 0.3, 0.5}});
    case SynthSound::Tick:
      return notes(0.02, {{0, 0.02, 6000, 6000, Wave::Noise, 0.7f, 0.0, 0.004},
                          {0, 0.012, 2000, 2000, Wave::Square, 0.2f, 0.0, 0.004}});
    case SynthSound::Pop:
      // Triangle and sine only: it plays at every block death, so it must stay soft.
      return notes(0.11, {{0, 0.11, 620, 1240, Wave::Triangle, 0.42f, 0.003, 0.045},
                          {0, 0.07, 1240, 2480, Wave::Sine, 0.12f, 0.003, 0.025}});
    case SynthSound::Music:
      return music();
    case SynthSound::Bounce:
      // Low and round: many balls come back to the pad at once.
      return notes(0.08, {{0, 0.08, 330, 560, Wave::Sine, 0.22f, 0.002, 0.03},
                          {0, 0.05, 165, 280, Wave::Triangle, 0.09f, 0.002, 0.02}});
    case SynthSound::Spark:
      return notes(0.06, {{0, 0.06, 1800, 900, Wave::Square, 0.12f, 0.001, 0.02},
                          {0, 0.04, 6000, 3000, Wave::Noise, 0.22f, 0.0, 0.012}});
    case SynthSound::Purchase:
      return notes(0.45, {{0, 0.1, 1047, 1047, Wave::Square, 0.22f, 0.002, 0.05},
                          {0.06, 0.39, 1568, 1568, Wave::Square, 0.22f, 0.002, 0.12},
                          {0.06, 0.39, 2093, 2093, Wave::Sine, 0.2f, 0.002, 0.15},
                          {0.06, 0.2, 7000, 7000, Wave::Noise, 0.25f, 0.01, 0.06}});
    case SynthSound::Theme:
      return theme();
    case SynthSound::Calm:
      return calm();
  }
  return {};
}

std::string_view Synth::name(SynthSound sound) {
  for (const auto& [s, n] : kNames) {
    if (s == sound) return n;
  }
  return {};
}

std::optional<SynthSound> Synth::byName(std::string_view name) {
  for (const auto& [s, n] : kNames) {
    if (n == name) return s;
  }
  return std::nullopt;
}

const std::vector<SynthSound>& Synth::all() {
  static const std::vector<SynthSound> kAll = [] {
    std::vector<SynthSound> v;
    for (const auto& entry : kNames) v.push_back(entry.first);
    return v;
  }();
  return kAll;
}
