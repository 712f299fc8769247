#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "record/ReplayEvent.h"

// One stream of a replay being recorded: events stamped with the frame they belong to, in the
// order they happened. An event is the distance from the last event's frame (a LEB128 varint),
// its kind's byte and the kind's payload: varints, zigzag varints for signed numbers, a frame's
// length as the zigzag difference of its float bits from the last one's, a pointer position as
// small whole numbers where it is whole and as float bits where not. Appending allocates
// nothing while the bytes fit the capacity reserved; past it the buffer doubles. Frames must
// not go back. Main thread only.
class ReplayTape {
 public:
  explicit ReplayTape(size_t reserveBytes = 0) { m_bytes.reserve(reserveBytes); }

  void frameSeconds(uint32_t frame, float seconds);
  // kind: PointerDown, PointerUp, PointerMove or PointerLeave.
  void pointer(uint32_t frame, ReplayEventKind kind, int pointer, float x, float y);
  // kind: Key, Focus, Pause, Clock, Network or AdResult.
  void value(uint32_t frame, ReplayEventKind kind, int64_t value);
  void screenSize(uint32_t frame, int width, int height);
  void webResponse(uint32_t frame, long status, bool networkError, std::string_view url,
                   std::string_view body, std::string_view error);
  void filePicked(uint32_t frame, const std::vector<uint8_t>* bytes, std::string_view message);
  void fileOffered(uint32_t frame, bool ok, std::string_view message);

  [[nodiscard]] const std::vector<uint8_t>& bytes() const { return m_bytes; }
  [[nodiscard]] size_t events() const { return m_events; }

 private:
  void begin(uint32_t frame, ReplayEventKind kind);
  void varint(uint64_t v);
  void zigzag(int64_t v);
  void coordinate(float v);
  void text(std::string_view s);

  std::vector<uint8_t> m_bytes;
  uint32_t m_frame = 0;
  uint32_t m_secondsBits = 0;
  int64_t m_clock = 0;
  size_t m_events = 0;
};

// Reads a tape's bytes back, event by event, checking each as it goes: a kind the format does
// not know, a frame that goes back or past lastFrame, a number out of its range or an event cut
// short throws ReplayFileError naming the stream and the byte.
class ReplayTapeReader {
 public:
  // The longest text and body an event may carry (a web body, a picked file).
  static constexpr size_t kMaxTextBytes = 4 * 1024 * 1024;

  ReplayTapeReader(std::string_view stream, std::span<const uint8_t> bytes, uint32_t lastFrame);

  [[nodiscard]] bool atEnd() const { return m_at == m_bytes.size(); }
  // The next event; throws at the end.
  [[nodiscard]] ReplayEvent next();

 private:
  [[noreturn]] void fail(std::string_view problem) const;
  uint8_t byte();
  uint64_t varint();
  int64_t zigzag();
  float coordinate(bool whole);
  uint32_t u32();
  std::string text();
  void payload(ReplayEvent& e);

  std::string_view m_stream;
  std::span<const uint8_t> m_bytes;
  uint32_t m_lastFrame;
  size_t m_at = 0;
  uint32_t m_frame = 0;
  uint32_t m_secondsBits = 0;
  int64_t m_clock = 0;
};
