/*
 * Encodes a sample replay, decodes it and compares the fields and events, then checks that damaged
 * or inconsistent files are refused with a ReplayFileError giving the reason. sampleFile() is the
 * common starting point. crafted() changes its fields before encoding, so the checksum fits and
 * the checks on content are reached, while other cases alter the encoded bytes to test the
 * version, length and checksum. Two further tests hold the tape to its size per pointer move and
 * to recording without allocation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "record/ReplayFile.h"
#include "record/ReplayFileError.h"
#include "record/ReplayTape.h"
#include "tests/support/AllocationProbe.h"
#include "tests/support/CaseName.h"

namespace {

// Every kind of event once or more, with the awkward values: a fractional and a negative
// coordinate, a frame length that changes, a clock going back, texts with zero bytes.
ReplayFile sampleFile() {
  // Within a tape the frames never go down, because an event stores its step from the one before.
  // The tapes count separately, so clock may start at frame 0 after input has reached 11.
  ReplayTape input, clock, services;
  input.frameSeconds(1, 1.0f / 60.0f);
  input.screenSize(1, 720, 1280);
  input.pointer(3, ReplayEventKind::PointerDown, 0, 270, 480);
  input.pointer(3, ReplayEventKind::PointerMove, 1, 271.25f, -0.5f);
  input.frameSeconds(4, 0.0171f);
  input.pointer(9, ReplayEventKind::PointerUp, 0, 300, 10);
  input.value(10, ReplayEventKind::Key, 2);
  input.value(11, ReplayEventKind::Focus, 0);
  input.value(11, ReplayEventKind::Pause, 1);
  input.pointer(11, ReplayEventKind::PointerLeave, 1, 40, 50);
  clock.value(0, ReplayEventKind::Clock, 638'000'000'000'000'000LL);
  clock.value(5, ReplayEventKind::Clock, 638'000'000'000'000'000LL - 7);
  services.value(2, ReplayEventKind::Network, 2);
  // The explicit length of 4 keeps the zero byte and the x after it; a string built from the
  // literal alone would stop at two characters.
  services.webResponse(7, 200, false, "https://example.test/c.json", std::string("{}\0x", 4), "");
  services.value(8, ReplayEventKind::AdResult, 1);
  const std::vector<uint8_t> picked{0, 1, 2, 255};
  services.filePicked(12, &picked, "picked");
  // A null pointer stands for a pick that gave no file. It reads back with flag false and the
  // reason as its text.
  services.filePicked(13, nullptr, "nothing there");
  services.fileOffered(120, true, "exports/a.bwr");
  ReplayFile f;
  f.build = "test build";
  f.content = 0x0123456789abcdefull;
  f.seed = 42;
  f.width = 720;
  f.height = 1280;
  f.firstScene = "Menu";
  f.ads = "finish-after-2";
  f.drawn = true;
  f.bot = "human";
  f.botLevels = 3;
  f.files = {{"savedGames.gd", {1, 2, 3}}, {"display-options.txt", {}}};
  // The first number is the attempt's last frame and must grow from one attempt to the next. The
  // 130 here bounds the tapes, whose latest event is at frame 120.
  f.attempts = {{70, 60, "{\"level\":1}"}, {130, 50, "{\"level\":2}"}};
  f.finalRecord = {9, 8, 7};
  f.input = input.bytes();
  f.clock = clock.bytes();
  f.services = services.bytes();
  // There is one check every 60 frames, so 130 frames need exactly two, for 130 / 60 rounded down.
  f.checks = {{1, 2, 3, 4, -5}, {6, 7, 8, 9, 10}};
  return f;
}

// Reads a tape to its end. The reader needs lastFrame because an event beyond it is an error,
// which leaves here as an exception.
std::vector<ReplayEvent> eventsOf(const std::vector<uint8_t>& tape, uint32_t lastFrame) {
  ReplayTapeReader reader("test", tape, lastFrame);
  std::vector<ReplayEvent> events;
  while (!reader.atEnd()) events.push_back(reader.next());
  return events;
}

TEST(ReplayFileTest, AFileReadsBackAsItWasWrittenEventForEvent) {
  const ReplayFile f = sampleFile();
  const ReplayFile back = ReplayFile::decode(f.encode());
  EXPECT_EQ(back.build, f.build);
  EXPECT_EQ(back.content, f.content);
  EXPECT_EQ(back.seed, 42u);
  EXPECT_EQ(back.width, 720u);
  EXPECT_EQ(back.height, 1280u);
  EXPECT_EQ(back.firstScene, "Menu");
  EXPECT_EQ(back.ads, "finish-after-2");
  EXPECT_TRUE(back.drawn);
  EXPECT_EQ(back.bot, "human");
  EXPECT_EQ(back.botLevels, 3u);
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[0].bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(back.files[1].name, "display-options.txt");
  ASSERT_EQ(back.attempts.size(), 2u);
  // With two attempts in the file, attempt() gives the last one.
  EXPECT_EQ(back.attempt().report, "{\"level\":2}");
  EXPECT_EQ(back.endFrame(), 130u);
  EXPECT_EQ(back.finalRecord, f.finalRecord);
  EXPECT_EQ(back.checks, f.checks);
  // Comparing the encoded bytes also covers what is not compared by hand above, such as the name
  // of the first file.
  EXPECT_EQ(back.encode(), f.encode());

  const std::vector<ReplayEvent> input = eventsOf(back.input, back.endFrame());
  ASSERT_EQ(input.size(), 10u);
  // Exact equality is intended: a frame length must come back as the very same float, or a replay
  // would run with slightly different steps.
  EXPECT_EQ(input[0].seconds, 1.0f / 60.0f);
  EXPECT_EQ(input[1].x, 720);
  EXPECT_EQ(input[3].frame, 3u);
  EXPECT_EQ(input[3].pointer, 1);
  EXPECT_EQ(input[3].x, 271.25f);
  EXPECT_EQ(input[3].y, -0.5f);
  EXPECT_EQ(input[4].seconds, 0.0171f);
  EXPECT_EQ(input[5].kind, ReplayEventKind::PointerUp);
  EXPECT_EQ(input[8].kind, ReplayEventKind::Pause);
  EXPECT_EQ(input[8].value, 1);
  EXPECT_EQ(input[9].kind, ReplayEventKind::PointerLeave);
  EXPECT_EQ(input[9].pointer, 1);
  const std::vector<ReplayEvent> clock = eventsOf(back.clock, back.endFrame());
  ASSERT_EQ(clock.size(), 2u);
  // The second reading is 7 below the first, so a tape must carry a clock that goes backwards.
  EXPECT_EQ(clock[1].value, 638'000'000'000'000'000LL - 7);
  const std::vector<ReplayEvent> services = eventsOf(back.services, back.endFrame());
  ASSERT_EQ(services.size(), 6u);
  EXPECT_EQ(services[1].text, "https://example.test/c.json");
  EXPECT_EQ(services[1].body.size(), 4u);
  EXPECT_EQ(services[3].body, (std::vector<uint8_t>{0, 1, 2, 255}));
  EXPECT_FALSE(services[4].flag);
  EXPECT_EQ(services[4].text, "nothing there");
  EXPECT_EQ(services[5].frame, 120u);
}

// A whole person's pointer move in a frame takes a few bytes: the tape is what a replay's size
// is made of.
TEST(ReplayFileTest, AMouseMoveOfWholePixelsTakesSevenBytes) {
  ReplayTape tape;
  tape.pointer(100, ReplayEventKind::PointerMove, 0, 300, 900);
  tape.pointer(101, ReplayEventKind::PointerMove, 0, 301, 899);
  EXPECT_EQ(tape.bytes().size(), 2u + 7u + 7u);  // the first frame step takes two bytes
}

TEST(ReplayFileTest, RecordingEventsIntoAReservedTapeAllocatesNothing) {
  // The tape is made before the probe starts, so its reservation is not counted. The 12120 events
  // below have about 86 bytes each in 1 << 20, far more than they need.
  ReplayTape tape(1 << 20);
  AllocationProbe::start();
  for (uint32_t frame = 1; frame <= 6000; ++frame) {
    tape.frameSeconds(frame, 0.016f + static_cast<float>(frame % 7) * 1e-4f);
    tape.pointer(frame, ReplayEventKind::PointerMove, 0, static_cast<float>(frame % 540), 123.5f);
    if (frame % 50 == 0)
      tape.value(frame, ReplayEventKind::Clock, 638'000'000'000'000'000LL + frame);
  }
  EXPECT_EQ(AllocationProbe::count(), 0u);
  // 6000 frame lengths, 6000 pointer moves and a clock reading every 50th frame: 6000 + 6000 +
  // 120.
  EXPECT_EQ(tape.events(), 12120u);
}

// A file changed in place, with its checksum made good again: what a crafted file could hold.
std::vector<uint8_t> crafted(const std::function<void(ReplayFile&)>& change) {
  ReplayFile f = sampleFile();
  change(f);
  return f.encode();
}

// The version takes bytes 8 and 9, low byte first, so 2 is written as 2, 0. The checksum is not
// made again, so the reader must look at the version first to report it rather than a mismatch.
std::vector<uint8_t> withVersion(uint16_t version) {
  std::vector<uint8_t> bytes = sampleFile().encode();
  bytes[8] = static_cast<uint8_t>(version);
  bytes[9] = static_cast<uint8_t>(version >> 8);
  return bytes;
}

// gtest accepts only letters, digits and underscores in the name of a parameterized test, so name
// is written without spaces.
struct Refusal {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;  // part of the error's text
};

std::vector<Refusal> refusals() {
  std::vector<uint8_t> flipped = sampleFile().encode();
  // Flips a single bit in the middle and leaves the length alone, so the checksum has to catch it.
  flipped[flipped.size() / 2] ^= 0x10;
  std::vector<uint8_t> longer = sampleFile().encode();
  longer.push_back(0);
  const std::vector<uint8_t> whole = sampleFile().encode();
  const std::vector<uint8_t> cut(whole.begin(), whole.end() - 9);
  return {
      {"Empty", {}, "not a Brickwave replay"},
      {"ASaveFile", {0, 1, 0, 0, 0, 255, 255, 255, 255}, "not a Brickwave replay"},
      {"OtherVersion", withVersion(2), "format version 2; this game reads version 1"},
      {"CutShort", cut, "cut short"},
      {"AByteFlipped", flipped, "checksum does not match"},
      {"BytesAfterItsEnd", longer, "bytes after its end"},
      {"UnknownEventKind", crafted([](ReplayFile& f) {
         // A step of 0 frames followed by kind 99: the step is valid, so the kind is what gets
         // refused.
         f.input.insert(f.input.end(), {0, 99});
       }),
       "unknown event kind 99"},
      {"EventPastTheAttemptsEnd", crafted([](ReplayFile& f) {
         // The attempt now ends at frame 5 while the input tape still has events at 9 and later.
         // Five frames call for no checks, so the list is cleared to leave the late events as the
         // fault.
         f.attempts = {{5, 5, "{}"}};
         f.checks.clear();
       }),
       "past the attempt's last frame"},
      {"EventCutShort", crafted([](ReplayFile& f) { f.clock.pop_back(); }), "cut short"},
      {"StartFileOutsideTheFolder",
       crafted([](ReplayFile& f) { f.files[0].name = "../../.bashrc"; }), "not a plain name"},
      {"NoAttempt", crafted([](ReplayFile& f) { f.attempts.clear(); }), "names no attempt"},
      {"ChecksMissing", crafted([](ReplayFile& f) { f.checks.pop_back(); }),
       "one check every 60 frames"},
      {"AttemptsOutOfOrder",
       crafted([](ReplayFile& f) { std::swap(f.attempts[0], f.attempts[1]); }),
       "do not follow each other"},
      {"FrameLengthOutOfRange", crafted([](ReplayFile& f) {
         // A fresh tape with one event replaces the sample's, so the 5 s frame length is the sole
         // thing wrong in it.
         ReplayTape t;
         t.frameSeconds(1, 5.0f);
         f.input = t.bytes();
       }),
       "not 0 to 1 s"},
      {"KeyOutOfRange", crafted([](ReplayFile& f) {
         ReplayTape t;
         t.value(1, ReplayEventKind::Key, 7);
         f.input = t.bytes();
       }),
       "out of its kind's range"},
  };
}

class ReplayFileRefusalTest : public ::testing::TestWithParam<Refusal> {};

// Another exception type is not caught here and fails the test, so the reader has to turn each of
// these faults into a ReplayFileError.
TEST_P(ReplayFileRefusalTest, IsRefusedSayingWhy) {
  try {
    (void)ReplayFile::decode(GetParam().bytes);
    FAIL() << "read without complaint";
  } catch (const ReplayFileError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ReplayFileRefusalTest, ::testing::ValuesIn(refusals()), CaseName{});

// No cut of a good file is read as a replay, however it falls.
TEST(ReplayFileTest, EveryCutOfAGoodFileIsRefused) {
  const std::vector<uint8_t> whole = sampleFile().encode();
  // Starts with no bytes at all and stops one short of the full size, since the whole file is
  // valid.
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_THROW((void)ReplayFile::decode({whole.data(), n}), ReplayFileError) << n << " bytes";
  }
}

}  // namespace
