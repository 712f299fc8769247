#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Relay {

// Short texts handled eight characters to a 64-bit word, for the topic matcher: topics
// are a few words long, where a library call costs more than the work. Reads never go
// past the end of a text.
class TextWords {
 public:
  static constexpr uint64_t kLowBits = 0x0101010101010101ULL;
  static constexpr uint64_t kHighBits = 0x8080808080808080ULL;

  // Characters s[0] to s[n - 1] (n from 1 to 8) in the low bytes of a word, the rest zero.
  [[nodiscard]] static uint64_t Load(const char* s, size_t n) {
    if (n == 8) return load8(s);
    if (n >= 4) {  // two overlapping loads instead of a loop
      uint32_t lo;
      uint32_t hi;
      std::memcpy(&lo, s, 4);
      std::memcpy(&hi, s + n - 4, 4);
      return lo | (static_cast<uint64_t>(hi) << ((n - 4) * 8));
    }
    return byte(s, 0) | (byte(s, n / 2) << (n / 2 * 8)) | (byte(s, n - 1) << ((n - 1) * 8));
  }
  // The first four of n characters (n from 4 to 8) in the low half of a word and the last
  // four in the high half; below eight they overlap.
  [[nodiscard]] static uint64_t LoadEnds(const char* s, size_t n) {
    return load4(s) | static_cast<uint64_t>(load4(s + n - 4)) << 32;
  }
  // Flags (the high bit) the first byte of word that equals c. Bytes above it may be
  // flagged too, so only the lowest flag counts; that costs three operations.
  [[nodiscard]] static uint64_t FirstEqualFlags(uint64_t word, char c) {
    const uint64_t x = word ^ (kLowBits * static_cast<unsigned char>(c));
    return (x - kLowBits) & ~x & kHighBits;
  }
  // The byte index of the lowest set bit of flags.
  [[nodiscard]] static size_t FirstFlagged(uint64_t flags) {
    return static_cast<size_t>(std::countr_zero(flags)) / 8;
  }
  // Whether text holds c (not the zero character), a word at a time.
  [[nodiscard]] static bool Contains(std::string_view text, char c) {
    const size_t n = text.size();
    if (n < 8) return n != 0 && FirstEqualFlags(Load(text.data(), n), c) != 0;
    for (size_t k = 0; k + 8 < n; k += 8) {
      if (FirstEqualFlags(load8(text.data() + k), c) != 0) return true;
    }
    return FirstEqualFlags(load8(text.data() + n - 8), c) != 0;
  }
  // The first place from `from` on that holds ch, or end. Eight characters at a time, the
  // last word overlapping the ones before (which hold no ch); one at a time below eight.
  [[gnu::always_inline]] static const char* Find(const char* from, const char* end, char ch) {
    if (end - from < 8) {
      while (from != end && *from != ch) ++from;
      return from;
    }
    const char* const lastWord = end - 8;
    for (;;) {
      const uint64_t hits = FirstEqualFlags(load8(from), ch);
      if (hits != 0) return from + FirstFlagged(hits);
      if (from == lastWord) return end;
      from = std::min(from + 8, lastWord);
    }
  }
  [[nodiscard]] static bool Equal(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8) return n == 0 || shortEqual(a.data(), b.data(), n);
    // Whole words, then the last eight characters, which may overlap the words before.
    for (size_t k = 0; k + 8 < n; k += 8) {
      if (load8(a.data() + k) != load8(b.data() + k)) return false;
    }
    return load8(a.data() + n - 8) == load8(b.data() + n - 8);
  }

 private:
  // Texts of 1 to 7 characters: overlapping pieces compared without assembling words.
  static bool shortEqual(const char* a, const char* b, size_t n) {
    if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
    return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
  }
  static uint32_t load4(const char* s) {
    uint32_t word;
    std::memcpy(&word, s, sizeof word);
    return word;
  }
  static uint64_t load8(const char* s) {
    uint64_t word;
    std::memcpy(&word, s, sizeof word);
    return word;
  }
  static uint64_t byte(const char* s, size_t k) { return static_cast<unsigned char>(s[k]); }
};

}  // namespace Relay
