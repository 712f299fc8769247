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
    if (n == 8) {
      uint64_t word;
      std::memcpy(&word, s, sizeof word);
      return word;
    }
    if (n >= 4) {  // two overlapping loads instead of a loop
      uint32_t lo;
      uint32_t hi;
      std::memcpy(&lo, s, 4);
      std::memcpy(&hi, s + n - 4, 4);
      return lo | (static_cast<uint64_t>(hi) << ((n - 4) * 8));
    }
    return byte(s, 0) | (byte(s, n / 2) << (n / 2 * 8)) | (byte(s, n - 1) << ((n - 1) * 8));
  }
  // The high bit of every byte of word that equals c.
  [[nodiscard]] static uint64_t BytesEqual(uint64_t word, char c) {
    const uint64_t x = word ^ (kLowBits * static_cast<unsigned char>(c));
    return ~(((x & ~kHighBits) + ~kHighBits) | x | ~kHighBits);
  }
  // Every bit of bytes 0 to n - 1 set (n from 0 to 8).
  [[nodiscard]] static uint64_t LowBytes(size_t n) {
    return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (n * 8)) - 1;
  }
  // The byte index of the lowest byte flagged by BytesEqual.
  [[nodiscard]] static size_t FirstFlagged(uint64_t flags) {
    return static_cast<size_t>(std::countr_zero(flags)) / 8;
  }
  [[nodiscard]] static bool Equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); k += 8) {
      const size_t n = std::min(a.size() - k, size_t{8});
      if (Load(a.data() + k, n) != Load(b.data() + k, n)) return false;
    }
    return true;
  }
  // The first position from `from` on where s holds c, or npos.
  [[nodiscard]] static size_t Find(std::string_view s, size_t from, char c) {
    for (size_t k = from; k < s.size(); k += 8) {
      const size_t n = std::min(s.size() - k, size_t{8});
      const uint64_t hits = BytesEqual(Load(s.data() + k, n), c) & LowBytes(n);
      if (hits != 0) return k + FirstFlagged(hits);
    }
    return std::string_view::npos;
  }

 private:
  static uint64_t byte(const char* s, size_t k) { return static_cast<unsigned char>(s[k]); }
};

}  // namespace Relay
