/*
 * Turns a recorded run into one block of bytes and back. encode() fills a Writer with the
 * sections, then wraps them in a head of magic, version and length and ends with a checksum.
 * decode() tests from the outside in: head, length and checksum, then the sections through nested
 * Readers, then the events of the three tapes. Section order is fixed on both sides, so a field
 * added to writeSections() must be read at the same place by the matching reader. A problem throws
 * ReplayFileError, so no half-filled ReplayFile is returned.
 */
#include "record/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>

#include "record/ReplayFileError.h"
#include "record/ReplayTape.h"

namespace {
enum class Section : uint8_t {
  Build = 1,
  Run = 2,
  Files = 3,
  Attempts = 4,
  Record = 5,
  Input = 6,
  Clock = 7,
  Services = 8,
  Checks = 9,
};
constexpr size_t kHeadBytes = sizeof(ReplayFile::kMagic) + 2 + 4;  // magic, version, length
constexpr size_t kCrcBytes = 4;
constexpr size_t kMaxNameBytes = 256;
constexpr uint32_t kMaxSide = 65536;
constexpr size_t kMaxStartFiles = 16;

// Runs at compile time. Entry n is what eight shift steps make of the byte n, so checksum() can
// take a whole byte per lookup.
constexpr std::array<uint32_t, 256> crcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

class Writer {
 public:
  void raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  // Lowest byte first whatever the machine's own order, so files move between machines: fixed(1,
  // 2) appends 01 00.
  void fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Seven bits per byte, lowest first, with the top bit set while more follow. 300 is 0x12C: the
  // first byte is 0x2C with the top bit, 0xAC, and the rest, 2, is the second. Values below 128
  // take one byte.
  void varint(uint64_t v) {
    while (v >= 0x80) {
      out.push_back(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
  }
  // Puts the sign in the lowest bit so small negative numbers stay short too: 0, -1, 1, -2 become
  // 0, 1, 2, 3. v >> 63 is all ones for a negative v and flips the shifted bits.
  void zigzag(int64_t v) {
    varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
  }
  void bytes(std::span<const uint8_t> b) {
    varint(b.size());
    raw(b.data(), b.size());
  }
  void text(std::string_view s) {
    varint(s.size());
    raw(s.data(), s.size());
  }
  // The section's id, its length and its contents.
  void section(Section id, const Writer& contents) {
    out.push_back(static_cast<uint8_t>(id));
    bytes(contents.out);
  }

  std::vector<uint8_t> out;
};

// Walks a block it only views, so the block and the name in m_what must outlive it. Reads go
// through take(), which keeps m_at at or below the size; its test subtracts because m_at + n could
// wrap for a huge n.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, std::string_view what) : m_bytes(bytes), m_what(what) {}

  [[noreturn]] void fail(std::string_view problem) const {
    throw ReplayFileError("the replay's " + std::string(m_what) +
                          " is damaged: " + std::string(problem));
  }
  [[nodiscard]] bool atEnd() const { return m_at == m_bytes.size(); }
  std::span<const uint8_t> take(size_t n) {
    if (n > m_bytes.size() - m_at) fail("it is cut short");
    const std::span<const uint8_t> s = m_bytes.subspan(m_at, n);
    m_at += n;
    return s;
  }
  std::span<const uint8_t> rest() { return take(m_bytes.size() - m_at); }
  uint64_t fixed(int bytes) {
    const std::span<const uint8_t> s = take(static_cast<size_t>(bytes));
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<uint64_t>(s[static_cast<size_t>(i)]) << (8 * i);
    return v;
  }
  uint64_t varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = take(1)[0];
      // Nine bytes carry 63 bits, so the tenth has room for bit 63 alone: 0 or 1.
      if (shift == 63 && b > 1) fail("a number is too large");
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    fail("a number is too long");
  }
  uint32_t count(uint64_t max, std::string_view of) {
    const uint64_t n = varint();
    if (n > max) fail(std::string(of) + " out of range");
    return static_cast<uint32_t>(n);
  }
  int64_t zigzag() {
    const uint64_t v = varint();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  std::vector<uint8_t> bytes(size_t max) {
    const uint64_t n = varint();
    // Tested before the cast and the copy, so a damaged length cannot ask for a huge allocation.
    if (n > max) fail("a block is larger than the format allows");
    const std::span<const uint8_t> s = take(static_cast<size_t>(n));
    return {s.begin(), s.end()};
  }
  std::string text(size_t max) {
    const std::vector<uint8_t> b = bytes(max);
    return {b.begin(), b.end()};
  }
  bool flag() {
    const uint8_t b = take(1)[0];
    if (b > 1) fail("a flag is neither 0 nor 1");
    return b == 1;
  }
  // The next section, which must be id; its contents.
  Reader section(Section id, std::string_view what) {
    // Sections are not searched for: another id at this place counts as missing, so the caller
    // must ask in the file's order.
    if (atEnd() || take(1)[0] != static_cast<uint8_t>(id))
      fail("the " + std::string(what) + " is missing");
    const uint64_t n = varint();
    // A length above the largest file becomes SIZE_MAX, which take() refuses. That way a 64-bit
    // length is never narrowed to a smaller one that would fit.
    return Reader(take(n <= ReplayFile::kMaxBytes ? static_cast<size_t>(n) : SIZE_MAX), what);
  }
  void done() const {
    if (!atEnd()) fail("it holds more than it should");
  }

 private:
  std::span<const uint8_t> m_bytes;
  std::string_view m_what;
  size_t m_at = 0;
};

void writeSections(const ReplayFile& f, Writer& w) {
  Writer build;
  build.text(f.build);
  build.fixed(f.content, 8);
  w.section(Section::Build, build);
  Writer run;
  run.fixed(f.seed, 8);
  run.varint(f.width);
  run.varint(f.height);
  run.text(f.firstScene);
  run.text(f.ads);
  run.out.push_back(f.drawn ? 1 : 0);
  run.text(f.bot);
  run.varint(f.botLevels);
  w.section(Section::Run, run);
  Writer files;
  files.varint(f.files.size());
  for (const ReplayStartFile& s : f.files) {
    files.text(s.name);
    files.bytes(s.bytes);
  }
  w.section(Section::Files, files);
  Writer attempts;
  attempts.varint(f.attempts.size());
  for (const ReplayAttempt& a : f.attempts) {
    attempts.varint(a.endFrame);
    attempts.varint(a.frames);
    attempts.text(a.report);
  }
  w.section(Section::Attempts, attempts);
  // These four go in without a count of their own: the section's length gives it, and
  // readSections() takes the rest() of each.
  for (const auto& [id, tape] :
       {std::pair{Section::Record, &f.finalRecord}, std::pair{Section::Input, &f.input},
        std::pair{Section::Clock, &f.clock}, std::pair{Section::Services, &f.services}}) {
    Writer s;
    s.raw(tape->data(), tape->size());
    w.section(id, s);
  }
  Writer checks;
  checks.varint(f.checks.size());
  for (const ReplayCheckpoint& c : f.checks) {
    checks.fixed(c.field, 8);
    checks.fixed(c.state, 4);
    checks.varint(c.balls);
    checks.varint(c.blocks);
    checks.zigzag(c.score);
  }
  w.section(Section::Checks, checks);
}

void readRun(Reader r, ReplayFile& f) {
  f.seed = r.fixed(8);
  f.width = r.count(kMaxSide, "the screen width");
  f.height = r.count(kMaxSide, "the screen height");
  if (f.width == 0 || f.height == 0) r.fail("the screen has no size");
  f.firstScene = r.text(kMaxNameBytes);
  f.ads = r.text(kMaxNameBytes);
  f.drawn = r.flag();
  f.bot = r.text(kMaxNameBytes);
  f.botLevels = r.count(UINT32_MAX, "the bot's attempts");
  r.done();
}

void readFiles(Reader r, ReplayFile& f) {
  const uint32_t n = r.count(kMaxStartFiles, "the number of start files");
  for (uint32_t i = 0; i < n; ++i) {
    ReplayStartFile s;
    s.name = r.text(kMaxNameBytes);
    if (!ReplayFile::plainFileName(s.name)) r.fail("a start file's name is not a plain name");
    s.bytes = r.bytes(ReplayFile::kMaxStartFileBytes);
    f.files.push_back(std::move(s));
  }
  r.done();
}

void readAttempts(Reader r, ReplayFile& f) {
  const uint32_t n = r.count(1u << 20, "the number of attempts");
  if (n == 0) r.fail("it names no attempt");
  uint32_t last = 0;
  for (uint32_t i = 0; i < n; ++i) {
    ReplayAttempt a;
    a.endFrame = r.count(UINT32_MAX, "an attempt's end");
    a.frames = r.count(UINT32_MAX, "an attempt's length");
    // last starts at 0, so the first attempt ends at frame 1 or later and each next one later than
    // the one before: ends of 100 and 250 pass, 100 and 100 do not.
    if (a.endFrame <= last || a.frames > a.endFrame)
      r.fail("the attempts do not follow each other");
    last = a.endFrame;
    a.report = r.text(64 * 1024);
    if (a.report.empty()) r.fail("an attempt has no report line");
    f.attempts.push_back(std::move(a));
  }
  r.done();
}

void readChecks(Reader r, ReplayFile& f) {
  const uint32_t n = r.count(UINT32_MAX, "the number of checks");
  // Needs the attempts read already, as endFrame() comes from the last of them. An end at frame
  // 150 asks for 150 / 60 = 2 checks, those after frames 60 and 120; an end before frame 60 asks
  // for none.
  if (n != f.endFrame() / ReplayFile::kCheckEvery)
    r.fail("it does not hold one check every " + std::to_string(ReplayFile::kCheckEvery) +
           " frames up to the attempt's end");
  for (uint32_t i = 0; i < n; ++i) {
    ReplayCheckpoint c;
    c.field = r.fixed(8);
    c.state = static_cast<uint32_t>(r.fixed(4));
    c.balls = r.count(UINT32_MAX, "a ball count");
    c.blocks = r.count(UINT32_MAX, "a block count");
    c.score = r.zigzag();
    f.checks.push_back(c);
  }
  r.done();
}

// Reads every event of a tape once, so a damaged one is refused before anything plays.
void checkTape(std::string_view stream, const std::vector<uint8_t>& bytes, uint32_t lastFrame) {
  ReplayTapeReader tape(stream, bytes, lastFrame);
  while (!tape.atEnd()) (void)tape.next();
}

void readSections(Reader& r, ReplayFile& f) {
  Reader build = r.section(Section::Build, "build section");
  f.build = build.text(kMaxNameBytes);
  f.content = build.fixed(8);
  build.done();
  readRun(r.section(Section::Run, "run section"), f);
  readFiles(r.section(Section::Files, "start files"), f);
  readAttempts(r.section(Section::Attempts, "attempt list"), f);
  for (const auto& [id, what, tape] :
       {std::tuple{Section::Record, "final record", &f.finalRecord},
        std::tuple{Section::Input, "input events", &f.input},
        std::tuple{Section::Clock, "clock readings", &f.clock},
        std::tuple{Section::Services, "service answers", &f.services}}) {
    const std::span<const uint8_t> all = r.section(id, what).rest();
    tape->assign(all.begin(), all.end());
  }
  readChecks(r.section(Section::Checks, "check list"), f);
  r.done();
}
}  // namespace

uint32_t ReplayFile::checksum(std::span<const uint8_t> bytes) {
  static constexpr std::array<uint32_t, 256> kTable = crcTable();
  // Starts from all ones and flips the result, as CRC-32 asks; with no bytes the two cancel out to
  // 0.
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool ReplayFile::plainFileName(std::string_view name) {
  // Refusing a leading dot also keeps out "." and ".."; 64 is tighter than the kMaxNameBytes the
  // name is read with.
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
  });
}

std::vector<uint8_t> ReplayFile::encode() const {
  Writer body;
  writeSections(*this, body);
  Writer w;
  w.raw(kMagic, sizeof(kMagic));
  w.fixed(kVersion, 2);
  w.fixed(body.out.size(), 4);
  w.raw(body.out.data(), body.out.size());
  // The checksum is worked out before fixed() appends to w.out, so it covers exactly the head and
  // the body, as decode() recomputes it.
  w.fixed(ReplayFile::checksum(w.out), 4);
  return std::move(w.out);
}

ReplayFile ReplayFile::decode(std::span<const uint8_t> bytes) {
  if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    throw ReplayFileError("this is not a Brickwave replay");
  if (bytes.size() < kHeadBytes) throw ReplayFileError("the replay is cut short");
  // Tested ahead of the length and the checksum so a replay of another format version is told by
  // that, not called damaged. The low byte comes first, as fixed() wrote it.
  const uint16_t version = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
  if (version != kVersion) {
    throw ReplayFileError("the replay has format version " + std::to_string(version) +
                          "; this game reads version " + std::to_string(kVersion));
  }
  if (bytes.size() > kMaxBytes) throw ReplayFileError("the replay is larger than any replay");
  Reader head(bytes.subspan(10, 4), "header");
  const uint64_t length = head.fixed(4);
  // length is 64 bits wide, so the largest 32-bit value plus 18 cannot wrap. Past both tests the
  // sizes match exactly, and the spans cut below stay inside bytes.
  if (length + kHeadBytes + kCrcBytes > bytes.size())
    throw ReplayFileError("the replay is cut short");
  if (length + kHeadBytes + kCrcBytes < bytes.size())
    throw ReplayFileError("the replay has bytes after its end");
  const std::span<const uint8_t> covered = bytes.first(kHeadBytes + length);
  Reader crc(bytes.last(kCrcBytes), "checksum");
  if (crc.fixed(4) != ReplayFile::checksum(covered))
    throw ReplayFileError("the replay is damaged: its checksum does not match its contents");
  ReplayFile f;
  Reader body(covered.subspan(kHeadBytes), "contents");
  readSections(body, f);
  // The tapes are tested last because their events may not lie past endFrame(), which the attempt
  // list gives.
  checkTape("input", f.input, f.endFrame());
  checkTape("clock", f.clock, f.endFrame());
  checkTape("service", f.services, f.endFrame());
  return f;
}
