/*
 * Takes typed values off the stream, moving m_pos past what each one used. The reads rest on u8,
 * i32, littleEndian and take, which check the bytes left before they move the cursor. Methods that
 * judge a value after reading it note the starting position first, so the error names the byte
 * where the field begins, not where it ends.
 */
#include "record/SaveFileCursor.h"

#include <limits>

#include "record/SaveFileError.h"

using namespace SaveFileFormat;

void SaveFileCursor::fail(size_t at, const std::string& problem) {
  throw SaveFileError(at, problem);
}

void SaveFileCursor::failTruncated(size_t n, const char* what) const {
  fail(m_pos, "the stream ends inside " + std::string(what) + " (" + std::to_string(n) +
                  " bytes needed, " + std::to_string(remaining()) + " left)");
}

int32_t SaveFileCursor::count(const char* what, size_t bytesEach) {
  const size_t at = m_pos;
  const int32_t n = i32(what);
  if (n < 0) fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
  // Multiplied in 64 bits so that a large count cannot wrap where size_t is 32 bits. At 4 bytes
  // each with 3,000 left, a count of 1,000 is refused here, before a caller can size anything by
  // it.
  if (bytesEach > 0 && static_cast<uint64_t>(n) * bytesEach > remaining()) {
    fail(at, std::string(what) + " " + std::to_string(n) + " needs more than the " +
                 std::to_string(remaining()) + " bytes left");
  }
  return n;
}

std::string_view SaveFileCursor::string(const char* what) {
  const size_t at = m_pos;
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    // Shifts 0 to 28 allow five bytes, so a sixth is refused unread. The hex bytes AC 02 give 44 +
    // (2 << 7) = 300.
    if (shift > 28) fail(at, std::string("the length of ") + what + " runs over 5 bytes");
    const uint8_t b = u8(what);
    length |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) break;
  }
  // Five groups of 7 bits can reach 35 bits, hence the 64-bit length and this separate limit.
  if (length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    fail(at, std::string(what) + " claims " + std::to_string(length) + " bytes");
  }
  if (length > remaining()) {
    fail(at, "the stream ends inside " + std::string(what) + " (" + std::to_string(length) +
                 " bytes needed, " + std::to_string(remaining()) + " left)");
  }
  return take(static_cast<size_t>(length), what);  // within remaining(), so it fits
}

std::string_view SaveFileCursor::take(size_t n, const char* what) {
  need(n, what);
  const std::string_view bytes(reinterpret_cast<const char*>(m_in.data() + m_pos), n);
  m_pos += n;
  return bytes;
}

PrimitiveType SaveFileCursor::primitiveType(const char* what) {
  const size_t at = m_pos;
  const uint8_t code = u8(what);
  // Codes 17 and 18 are null and string; 4 is unassigned in the format.
  const bool known = code >= 1 && code <= 16 && code != 4;
  if (!known) fail(at, "unknown primitive type " + std::to_string(code) + " in " + what);
  return static_cast<PrimitiveType>(code);
}

size_t SaveFileCursor::primitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
      return 0;
    // Any type not listed above counts as eight bytes, even an unknown one, so a code from the
    // stream needs primitiveType's check first.
    default:
      return 8;
  }
}

SaveFileGraph::Value SaveFileCursor::primitive(PrimitiveType type) {
  SaveFileGraph::Value v;
  v.kind = SaveFileGraph::ValueKind::Primitive;
  v.type = type;
  v.offset = static_cast<uint32_t>(m_pos);
  if (type == PrimitiveType::Decimal) {
    // The text is stepped over and bits stays 0; offset still tells where it stands.
    string("a decimal value");
  } else if (type == PrimitiveType::Char) {
    // One UTF-8 character: its lead byte tells how many follow.
    const uint8_t lead = u8("a char value");
    // Only the lead byte is kept in bits; the rest are checked for presence and skipped. A lead of
    // 0xE2 skips two more.
    v.bits = lead;
    take(lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1, "a char value");
  } else {
    v.bits = littleEndian(primitiveSize(type), "a primitive value");
  }
  return v;
}
