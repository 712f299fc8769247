#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "record/SaveFileFormat.h"
#include "record/SaveFileGraph.h"

// Reads the primitives of a binary serialization stream from a byte span, little-endian,
// checking every read against the bytes left. Each read names what it reads ("a member
// name"), so that a short or impossible stream fails with SaveFileError at the right byte.
// Strings point into the span, which must outlive them.
class SaveFileCursor {
 public:
  explicit SaveFileCursor(std::span<const uint8_t> bytes) : m_in(bytes) {}

  [[noreturn]] static void fail(size_t at, const std::string& problem);
  // Bytes of one primitive value; 0 for the variable ones (Char, Decimal).
  [[nodiscard]] static size_t primitiveSize(SaveFileFormat::PrimitiveType type);

  [[nodiscard]] size_t pos() const { return m_pos; }
  [[nodiscard]] size_t remaining() const { return m_in.size() - m_pos; }
  [[nodiscard]] bool empty() const { return m_in.empty(); }

  void need(size_t n, const char* what) const {
    if (remaining() < n) [[unlikely]]
      failTruncated(n, what);
  }
  uint8_t u8(const char* what) { return static_cast<uint8_t>(littleEndian(1, what)); }
  int32_t i32(const char* what) { return static_cast<int32_t>(littleEndian(4, what)); }
  // A count or length: not negative, and no more than the bytes left could hold at
  // bytesEach bytes per item (0: no such bound).
  int32_t count(const char* what, size_t bytesEach);
  // Length as a 7-bit variable-length integer (at most 5 bytes), then UTF-8.
  std::string_view string(const char* what);
  // A primitive type code; the two codes for null and string are refused.
  SaveFileFormat::PrimitiveType primitiveType(const char* what);
  SaveFileGraph::Value primitive(SaveFileFormat::PrimitiveType type);
  // n bytes, unread.
  std::string_view take(size_t n, const char* what);
  // The bytes from start to here.
  [[nodiscard]] std::string_view since(size_t start) const {
    return {reinterpret_cast<const char*>(m_in.data() + start), m_pos - start};
  }
  // Steps back over the byte just read (to look at a record type before reading it).
  void unread() { --m_pos; }

 private:
  [[noreturn, gnu::noinline]] void failTruncated(size_t n, const char* what) const;
  uint64_t littleEndian(size_t n, const char* what) {
    need(n, what);
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(m_in[m_pos + i]) << (8 * i);
    m_pos += n;
    return v;
  }

  std::span<const uint8_t> m_in;
  size_t m_pos = 0;
};
