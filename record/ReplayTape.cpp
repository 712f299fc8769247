/*
 * Packs events into a byte stream and reads them back. An event is the varint step from the last
 * event's frame, a kind byte and a payload. Frame lengths and clock readings are stored as
 * differences too, so writer and reader each carry a running frame, seconds and clock, and events
 * can only be read from the start and in order. payload() mirrors the writer methods field by
 * field, so a change in one needs the same change in the other. The reader throws ReplayFileError
 * for values out of range.
 */
#include "record/ReplayTape.h"

#include <bit>
#include <cmath>
#include <string>

#include "record/ReplayFileError.h"

namespace {
// Whole coordinates up to this size go as varints: a mouse's pixels take a byte or two.
constexpr float kWholeLimit = 16777216.0f;
constexpr uint8_t kXWhole = 1;
constexpr uint8_t kYWhole = 2;

// Below kWholeLimit, 2^24, a float holds whole numbers exactly, so the way through an integer
// loses nothing. NaN and infinity fail the first test; minus zero is turned away because an
// integer would drop its sign.
bool isWhole(float v) {
  return std::fabs(v) < kWholeLimit && std::trunc(v) == v && !(v == 0 && std::signbit(v));
}

bool isPointer(ReplayEventKind k) {
  return k == ReplayEventKind::PointerDown || k == ReplayEventKind::PointerUp ||
         k == ReplayEventKind::PointerMove || k == ReplayEventKind::PointerLeave;
}

// The largest value of the kinds that carry one: Input::Key, a flag, NetworkReachability::Status
// and ShowResult each have a few.
int64_t maxValue(ReplayEventKind k) {
  // Kinds other than these two get 2, so a new higher value of one of them needs this raised or
  // payload() refuses it.
  return k == ReplayEventKind::Focus || k == ReplayEventKind::Pause ? 1 : 2;
}

uint64_t zigzagOf(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
}  // namespace

// frame must not be lower than the last event's, as only steps forward can be told: events in
// frames 5, 5 and 8 add steps of 0 and 3 after the first.
void ReplayTape::begin(uint32_t frame, ReplayEventKind kind) {
  varint(frame - m_frame);
  m_frame = frame;
  m_bytes.push_back(static_cast<uint8_t>(kind));
  ++m_events;
}

void ReplayTape::varint(uint64_t v) {
  while (v >= 0x80) {
    m_bytes.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  m_bytes.push_back(static_cast<uint8_t>(v));
}

void ReplayTape::zigzag(int64_t v) {
  varint(zigzagOf(v));
}

// The bytes do not tell which form they have; the form byte from pointer() does, so both must ask
// isWhole(). 540 becomes zigzag 1080 and two bytes; 2.5 keeps its four bytes of bits.
void ReplayTape::coordinate(float v) {
  if (isWhole(v)) return zigzag(static_cast<int64_t>(v));
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void ReplayTape::text(std::string_view s) {
  varint(s.size());
  m_bytes.insert(m_bytes.end(), s.begin(), s.end());
}

void ReplayTape::frameSeconds(uint32_t frame, float seconds) {
  begin(frame, ReplayEventKind::FrameSeconds);
  const uint32_t bits = std::bit_cast<uint32_t>(seconds);
  // Close lengths have close bit patterns and an unchanged one costs a single 0 byte, while the
  // exact float comes back.
  zigzag(static_cast<int64_t>(bits) - static_cast<int64_t>(m_secondsBits));
  m_secondsBits = bits;
}

void ReplayTape::pointer(uint32_t frame, ReplayEventKind kind, int id, float x, float y) {
  begin(frame, kind);
  m_bytes.push_back(static_cast<uint8_t>((isWhole(x) ? kXWhole : 0) | (isWhole(y) ? kYWhole : 0)));
  varint(static_cast<uint32_t>(id));
  coordinate(x);
  coordinate(y);
}

void ReplayTape::value(uint32_t frame, ReplayEventKind kind, int64_t v) {
  begin(frame, kind);
  // Clock readings of 1000 and then 1150 store the step 150, which zigzag makes 300, two bytes.
  if (kind != ReplayEventKind::Clock) return zigzag(v);
  // Readings follow each other closely: the step from the last one is short.
  zigzag(v - m_clock);
  m_clock = v;
}

void ReplayTape::screenSize(uint32_t frame, int width, int height) {
  begin(frame, ReplayEventKind::ScreenSize);
  varint(static_cast<uint32_t>(width));
  varint(static_cast<uint32_t>(height));
}

void ReplayTape::webResponse(uint32_t frame, long status, bool networkError, std::string_view url,
                             std::string_view body, std::string_view error) {
  begin(frame, ReplayEventKind::WebResponse);
  zigzag(status);
  m_bytes.push_back(networkError ? 1 : 0);
  text(url);
  text(body);
  text(error);
}

void ReplayTape::filePicked(uint32_t frame, const std::vector<uint8_t>* bytes,
                            std::string_view message) {
  begin(frame, ReplayEventKind::FilePicked);
  // The flag tells no file (null) from an empty one, which is written as 1 and a length of 0.
  m_bytes.push_back(bytes ? 1 : 0);
  if (bytes) text({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
  text(message);
}

void ReplayTape::fileOffered(uint32_t frame, bool ok, std::string_view message) {
  begin(frame, ReplayEventKind::FileOffered);
  m_bytes.push_back(ok ? 1 : 0);
  text(message);
}

ReplayTapeReader::ReplayTapeReader(std::string_view stream, std::span<const uint8_t> bytes,
                                   uint32_t lastFrame)
    : m_stream(stream), m_bytes(bytes), m_lastFrame(lastFrame) {}

void ReplayTapeReader::fail(std::string_view problem) const {
  throw ReplayFileError("the " + std::string(m_stream) + " events are damaged at byte " +
                        std::to_string(m_at) + ": " + std::string(problem));
}

uint8_t ReplayTapeReader::byte() {
  if (m_at >= m_bytes.size()) fail("an event is cut short");
  return m_bytes[m_at++];
}

uint64_t ReplayTapeReader::varint() {
  uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t b = byte();
    if (shift == 63 && b > 1) fail("a number is too large");
    v |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return v;
  }
  fail("a number is too long");
}

int64_t ReplayTapeReader::zigzag() {
  const uint64_t v = varint();
  return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

uint32_t ReplayTapeReader::u32() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
  return v;
}

float ReplayTapeReader::coordinate(bool whole) {
  if (!whole) return std::bit_cast<float>(u32());
  const int64_t v = zigzag();
  if (v <= -static_cast<int64_t>(kWholeLimit) || v >= static_cast<int64_t>(kWholeLimit))
    fail("a coordinate is out of range");
  return static_cast<float>(v);
}

std::string ReplayTapeReader::text() {
  const uint64_t n = varint();
  // Both tests come before the string is made, and the second subtracts so that a huge n cannot
  // wrap m_at + n.
  if (n > kMaxTextBytes || n > m_bytes.size() - m_at) fail("a text runs past the event");
  std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_at), n);
  m_at += n;
  return s;
}

ReplayEvent ReplayTapeReader::next() {
  ReplayEvent e;
  const uint64_t step = varint();
  // Keeps m_frame at or below m_lastFrame: at frame 90 of 100 a step of 10 passes and 11 is
  // refused.
  if (step > m_lastFrame - m_frame) fail("an event lies past the attempt's last frame");
  m_frame += static_cast<uint32_t>(step);
  e.frame = m_frame;
  const uint8_t kind = byte();
  // Counts on the kinds being numbered without a gap; one added after PointerLeave needs this
  // bound moved.
  if (kind < static_cast<uint8_t>(ReplayEventKind::FrameSeconds) ||
      kind > static_cast<uint8_t>(ReplayEventKind::PointerLeave))
    fail("unknown event kind " + std::to_string(kind));
  e.kind = static_cast<ReplayEventKind>(kind);
  payload(e);
  return e;
}

void ReplayTapeReader::payload(ReplayEvent& e) {
  using K = ReplayEventKind;
  if (isPointer(e.kind)) {
    const uint8_t form = byte();
    if (form > (kXWhole | kYWhole)) fail("unknown pointer form");
    const uint64_t id = varint();
    if (id > 255) fail("pointer id out of range");
    e.pointer = static_cast<int>(id);
    e.x = coordinate(form & kXWhole);
    e.y = coordinate(form & kYWhole);
    return;
  }
  switch (e.kind) {
    case K::FrameSeconds: {
      const int64_t bits = static_cast<int64_t>(m_secondsBits) + zigzag();
      if (bits < 0 || bits > UINT32_MAX) fail("a frame's length is out of range");
      m_secondsBits = static_cast<uint32_t>(bits);
      e.seconds = std::bit_cast<float>(m_secondsBits);
      // Written as a negation so that NaN, for which both comparisons are false, is refused too.
      if (!(e.seconds >= 0 && e.seconds <= 1)) fail("a frame's length is not 0 to 1 s");
      return;
    }
    case K::Clock: {
      const int64_t step = zigzag();
      // Tested before adding, since signed overflow is undefined; the step is moved to the limit's
      // side so the test itself cannot overflow.
      if ((step > 0 && m_clock > INT64_MAX - step) || (step < 0 && m_clock < INT64_MIN - step))
        fail("a clock reading is out of range");
      m_clock += step;
      e.value = m_clock;
      return;
    }
    case K::ScreenSize:
      e.x = static_cast<float>(varint());
      e.y = static_cast<float>(varint());
      if (e.x < 1 || e.y < 1 || e.x > 65536 || e.y > 65536) fail("a screen size is out of range");
      return;
    case K::WebResponse: {
      e.value = zigzag();
      e.flag = byte() != 0;
      e.text = text();
      const std::string body = text();
      e.body.assign(body.begin(), body.end());
      e.error = text();
      return;
    }
    case K::FilePicked: {
      e.flag = byte() != 0;
      if (e.flag) {
        const std::string bytes = text();
        e.body.assign(bytes.begin(), bytes.end());
      }
      e.text = text();
      return;
    }
    case K::FileOffered:
      e.flag = byte() != 0;
      e.text = text();
      return;
    // Key, Focus, Pause, Network and AdResult end up here: a single number from 0 to maxValue().
    default:
      e.value = zigzag();
      if (e.value < 0 || e.value > maxValue(e.kind)) fail("a value is out of its kind's range");
      return;
  }
}
