#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AttemptWatch.h"
#include "app/GameApp.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReportEntry.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/services/DesktopFileExchange.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/FieldGeometry.h"
#include "record/ContentFingerprint.h"
#include "record/ReplayFile.h"
#include "record/ReplayTape.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/StagePanelBuilder.h"
#include "tests/support/AllocationProbe.h"
#include "tests/support/CaseName.h"
#include "tests/support/InChild.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

std::string freshFolder(const std::string& name) {
  const std::string path = ::testing::TempDir() + "brickwave_replay_" + name;
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The program's own run, in a child so that each starts from a fresh process; what it prints
// goes to out. Its exit status.
int runGame(const AppOptions& options, const std::string& out) {
  const int status = inChild([&] {
    std::fflush(nullptr);
    if (!std::freopen(out.c_str(), "w", stdout)) return 99;
    ::dup2(::fileno(stdout), ::fileno(stderr));
    // A fresh process holds a fresh record, whatever this one played before.
    UserLocalData::setInstance(UserLocalData());
    const int rc = GameApp(options).run();
    std::fflush(nullptr);
    return rc;
  });
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

AppOptions replayOptions(const std::string& file, const std::string& report = "") {
  AppOptions o;
  o.headless = true;
  o.replayFile = file;
  o.reportFile = report;
  return o;
}

// The replays a run left in its data folder, oldest first.
std::vector<std::string> replaysIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder + "/replays")) {
    if (e.path().extension() == ".bwr") files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct BotRun {
  const char* name;
  bool fromMenu;
  bool human;
  const char* ads;
  int levels;
  uint64_t seed;
};

class ReplayRoundTripTest : public ::testing::TestWithParam<BotRun> {};

// Every attempt's file replays headless to its own end: the same report lines as the run
// wrote up to it, the same record and the same checks (the replay exits 1 on any difference).
TEST_P(ReplayRoundTripTest, EachAttemptReplaysToTheSameReportRecordAndChecks) {
  const BotRun run = GetParam();
  const std::string dir = freshFolder(run.name);
  AppOptions o;
  o.headless = o.autoplay = true;
  o.scene = run.fromMenu ? "Menu" : "";
  o.bot = run.human ? BotModel::NewPlayer : BotModel::Perfect;
  o.ads = run.ads;
  o.levels = run.levels;
  o.seed = run.seed;
  o.dataDir = dir + "/data";
  o.reportFile = dir + "/run.jsonl";
  ASSERT_EQ(runGame(o, dir + "/run.out"), 0) << readText(dir + "/run.out");
  const std::vector<std::string> recorded = lines(readText(o.reportFile));
  const std::vector<std::string> files = replaysIn(o.dataDir);
  ASSERT_EQ(files.size(), static_cast<size_t>(run.levels));
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string report = dir + "/replay" + std::to_string(i) + ".jsonl";
    const std::string out = dir + "/replay" + std::to_string(i) + ".out";
    ASSERT_EQ(runGame(replayOptions(files[i], report), out), 0) << readText(out);
    EXPECT_NE(readText(out).find("replay: identical to the recording"), std::string::npos);
    const std::vector<std::string> replayed = lines(readText(report));
    ASSERT_EQ(replayed.size(), i + 1);
    for (size_t n = 0; n <= i; ++n) EXPECT_EQ(replayed[n], recorded[n]) << "attempt " << n + 1;
    const ReplayFile f = ReplayPlayer::load(files[i]);
    EXPECT_EQ(f.attempt().report, recorded[i]);
    EXPECT_EQ(f.checks.size(), f.endFrame() / ReplayFile::kCheckEvery);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayRoundTripTest,
                         ::testing::Values(BotRun{"PerfectBot", false, false, "ready", 2, 9},
                                           BotRun{"HumanBotFromTheMenu", true, true,
                                                  "finish-after-2", 2, 4},
                                           BotRun{"VideosThatFail", false, false, "fail", 2, 3}),
                         CaseName{});

// A person's hands: a press on a button moved to over a few frames, held a little; the pad
// chased towards the lowest falling ball at a limited speed, looked at every few frames; the
// frames of a busy desktop, a little uneven, with a stall now and then.
class Person {
 public:
  explicit Person(Engine& engine) : m_engine(engine) {}

  // The next frame's length.
  float frameSeconds() {
    ++m_frames;
    if (m_frames % 287 == 0) return 0.05f;
    return 1.0f / 60.0f + static_cast<float>((m_frames * 7919) % 11 - 5) * 0.0004f;
  }
  void moveTowards(Vec2 target, float maxStep) {
    const Vec2 d = target - m_at;
    const float len = d.magnitude();
    m_at = len <= maxStep ? target : m_at + d * (maxStep / len);
    Input::injectMove({std::round(m_at.x), std::round(m_at.y)});
  }
  // One frame of pressing button: on its way, down, held, up. True once released.
  bool press(const SceneObject& button) {
    const RectTransform& r = *button.getComponent<RectTransform>();
    const Vec2 centre = (r.screenMin() + r.screenMax()) * 0.5f + Vec2{7, -5};
    if ((centre - m_at).magnitude() > 1) {
      moveTowards(centre, 40);
      return false;
    }
    if (m_held == 0) Input::injectDown({std::round(m_at.x), std::round(m_at.y)});
    if (++m_held < 7) return false;
    Input::injectUp({std::round(m_at.x), std::round(m_at.y)});
    m_held = 0;
    return true;
  }
  // One frame of play: the pad's way to the lowest ball coming down, as seen a while ago.
  void play(const GameMonitor& gm) {
    if (m_frames % 9 == 0) m_seen = lowestBallX(gm, m_target);
    if (!m_seen) return;
    const Camera* cam = gm.cam() ? gm.cam() : Camera::main();
    const Vec3 s = cam->worldToScreenPoint({m_target, FieldGeometry::kPadY, 0});
    moveTowards({s.x, s.y}, 18);
  }
  // The release that sends the balls, where the pad rests.
  void release(const GameMonitor& gm) {
    const Camera* cam = gm.cam() ? gm.cam() : Camera::main();
    const Vec3 s = cam->worldToScreenPoint({0, FieldGeometry::kPadY, 0});
    m_at = {std::round(s.x), std::round(s.y)};
    Input::injectMove(m_at);
    Input::injectDown(m_at);
    Input::injectUp(m_at);
  }

 private:
  // Whether a ball is coming down; x: where the lowest one is.
  static bool lowestBallX(const GameMonitor& gm, float& x) {
    const BallBehavior* lowest = nullptr;
    for (const Ref<BallBehavior>& b : gm.listBall()) {
      if (!b || !b->rBody || b->rBody->velocity().y >= 0) continue;
      if (!lowest || b->transform().position().y < lowest->transform().position().y)
        lowest = b.get();
    }
    if (lowest) x = lowest->transform().position().x;
    return lowest != nullptr;
  }

  Engine& m_engine;
  Vec2 m_at{270, 300};
  int m_held = 0;
  int m_frames = 0;
  bool m_seen = false;
  float m_target = 0;
};

class ReplayFromTheTestWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    Services::reset();
    dir = freshFolder("test_world");
    DataFolder::setPath(dir + "/data");
  }
  void TearDown() override {
    Services::reset();
    DataFolder::setPath("");
  }

  // The header GameApp writes for a headless run a person plays from the game scene.
  static ReplayFile header(uint64_t seed) {
    ReplayFile f;
    f.build = "test world";
    f.content = ContentFingerprint::of(ContentFolder::path());
    f.seed = seed;
    f.width = static_cast<uint32_t>(Screen::width());
    f.height = static_cast<uint32_t>(Screen::height());
    f.firstScene = GameSceneBuilder::kSceneName;
    f.ads = "ready";
    return f;
  }

  // One attempt a Person plays in a test world, recorded as the program records: the stand-in
  // services and the desktop file exchange, the game scene opened after the taps, the attempt
  // watch added with it, a check after every frame. The attempt's replay file.
  std::vector<uint8_t> recordAPersonsAttempt(uint64_t seed) {
    std::vector<uint8_t> file;
    (void)play(seed, true, 30000, &file);
    return file;
  }

  // The operator news a person's frames 200 to 1300 take, recorded or not.
  size_t allocationsInFrames(bool recorded) { return play(21, recorded, 1300, nullptr); }

  // Plays a Person's attempt for at most frames frames, recorded when asked, into file when
  // given; the allocations from frame 200 on.
  size_t play(uint64_t seed, bool recorded, int frames, std::vector<uint8_t>* file) {
    Random::seed(seed);
    TestWorld world;
    Services::installStandIns({"ready", true, true});
    Services::setFileExchange(std::make_unique<DesktopFileExchange>());
    GameSceneBuilder::registerWith(world.engine());
    ReplayRecorder recorder(header(seed));
    bool ended = false;
    recorder.onFile = [&](std::vector<uint8_t> bytes, int) {
      ended = true;
      if (file) *file = std::move(bytes);
    };
    if (recorded) recorder.install(world.engine(), {}, world.clock());
    world.engine().openScene(GameSceneBuilder::kSceneName);
    // Both ways stop where the attempt ends, so they count the same frames.
    AttemptWatch::install(world.scene(), "").onAttempt = [&](const ReportEntry& r) {
      if (recorded) {
        recorder.attemptEnded(r);
      } else {
        ended = true;
      }
    };
    Person person(world.engine());
    bool started = false, released = false;
    size_t beforeFrame = 0;
    for (int frame = 0; frame < frames && !ended; ++frame) {
      if (frame == 200) AllocationProbe::start();
      if (frame >= 200) beforeFrame = AllocationProbe::count();
      GameMonitor& gm = *GameMonitor::in(world.scene());
      const SceneObject* panel = world.scene().find(StagePanelBuilder::kStagePanel, true);
      const auto* stages = panel ? panel->getComponent<SelectStagePanelBehavior>() : nullptr;
      if (!started && frame > 40 && stages && stages->isShowing && stages->btnStart) {
        started = person.press(stages->btnStart->sceneObject());
      } else if (started && !released && gm.isPlaying() && frame % 50 == 0) {
        person.release(gm);
        released = true;
      } else if (released) {
        person.play(gm);
      }
      world.step(1, person.frameSeconds());
      if (recorded) recorder.frameDone(world.engine());
    }
    // The frame that ends the attempt writes the file: the count stops before it.
    return ended ? beforeFrame : AllocationProbe::count();
  }

  std::string dir;
};

// A person's attempt recorded in the test world replays in the program, headless, to the same
// end; the file holds the person's pointer as events at their frames, and frames of many lengths.
TEST_F(ReplayFromTheTestWorldTest, APersonsAttemptReplaysHeadlessInTheProgramIdentically) {
  const std::vector<uint8_t> bytes = recordAPersonsAttempt(21);
  ASSERT_FALSE(bytes.empty()) << "the attempt did not end";
  const ReplayFile f = ReplayFile::decode(bytes);
  ReplayTapeReader input("input", f.input, f.endFrame());
  int moves = 0, presses = 0, lengths = 0;
  while (!input.atEnd()) {
    const ReplayEvent e = input.next();
    moves += e.kind == ReplayEventKind::PointerMove;
    presses += e.kind == ReplayEventKind::PointerDown;
    lengths += e.kind == ReplayEventKind::FrameSeconds;
  }
  EXPECT_GT(moves, 300);
  EXPECT_GE(presses, 2);
  EXPECT_GT(lengths, static_cast<int>(f.endFrame()) / 2);
  const std::string file = dir + "/person.bwr";
  writeBytes(file, bytes);
  const std::string out = dir + "/person.out";
  const std::string report = dir + "/person.jsonl";
  ASSERT_EQ(runGame(replayOptions(file, report), out), 0) << readText(out);
  EXPECT_NE(readText(out).find("replay: identical to the recording: 1 attempt(s)"),
            std::string::npos)
      << readText(out);
  EXPECT_EQ(lines(readText(report)), std::vector<std::string>{f.attempt().report});
}

// Recording takes nothing from the allocator in a frame: the same person's frames allocate as
// often recorded as not (the attempt watch plays in both), once the game's own caches are warm.
TEST_F(ReplayFromTheTestWorldTest, RecordingAllocatesNothingPerFrame) {
  (void)allocationsInFrames(false);
  const size_t plain = allocationsInFrames(false);
  const size_t recorded = allocationsInFrames(true);
  EXPECT_EQ(recorded, plain);
  EXPECT_GT(plain, 0u);  // the probe sees the game's own
}

// The same file with one event changed: the first check after it names the frame and what
// differs, and the replay fails.
TEST_F(ReplayFromTheTestWorldTest, APlantedChangeOfOneInputEventIsNamedAtItsFrame) {
  ReplayFile f = ReplayFile::decode(recordAPersonsAttempt(21));
  // The release that sends the balls (the person's last pointer up) becomes a move.
  ReplayTapeReader scan("input", f.input, f.endFrame());
  uint32_t planted = 0;
  while (!scan.atEnd()) {
    const ReplayEvent e = scan.next();
    if (e.kind == ReplayEventKind::PointerUp) planted = e.frame;
  }
  ReplayTapeReader input("input", f.input, f.endFrame());
  ReplayTape changed;
  bool done = false;
  while (!input.atEnd()) {
    ReplayEvent e = input.next();
    if (!done && e.frame == planted && e.kind == ReplayEventKind::PointerUp) {
      e.kind = ReplayEventKind::PointerMove;
      done = true;
    }
    switch (e.kind) {
      case ReplayEventKind::FrameSeconds:
        changed.frameSeconds(e.frame, e.seconds);
        break;
      case ReplayEventKind::ScreenSize:
        changed.screenSize(e.frame, static_cast<int>(e.x), static_cast<int>(e.y));
        break;
      case ReplayEventKind::PointerDown:
      case ReplayEventKind::PointerUp:
      case ReplayEventKind::PointerMove:
        changed.pointer(e.frame, e.kind, e.pointer, e.x, e.y);
        break;
      default:
        changed.value(e.frame, e.kind, e.value);
    }
  }
  ASSERT_GT(planted, 0u);
  f.input = changed.bytes();
  const std::string file = dir + "/planted.bwr";
  writeBytes(file, f.encode());
  const std::string out = dir + "/planted.out";
  EXPECT_EQ(runGame(replayOptions(file), out), 1);
  const std::string said = readText(out);
  const size_t at = said.find("replay: differs from the recording at frame ");
  ASSERT_NE(at, std::string::npos) << said;
  const uint32_t frame = static_cast<uint32_t>(std::stoul(said.substr(at + 44)));
  // The first check at or after the change: the balls did not fly.
  EXPECT_GE(frame, planted);
  EXPECT_LE(frame, planted + ReplayFile::kCheckEvery) << said;
  EXPECT_NE(said.find("positions or speeds differ"), std::string::npos) << said;
}

}  // namespace

namespace {

// A file written by a bot run of one attempt, for the refusals to start from.
class ReplayRefusalTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string dir = freshFolder("refusals");
    AppOptions o;
    o.headless = o.autoplay = true;
    o.levels = 1;
    o.seed = 2;
    o.dataDir = dir + "/data";
    ASSERT_EQ(runGame(o, dir + "/run.out"), 0);
    s_good = new std::vector<uint8_t>(readFile(replaysIn(o.dataDir).front()));
  }
  static void TearDownTestSuite() { delete s_good; }

  static std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // What the program says of bytes given as a replay, and its exit status.
  static std::pair<int, std::string> replay(const std::vector<uint8_t>& bytes, const char* name) {
    const std::string dir = freshFolder(std::string("refused_") + name);
    writeBytes(dir + "/file.bwr", bytes);
    const int status = runGame(replayOptions(dir + "/file.bwr"), dir + "/out");
    return {status, readText(dir + "/out")};
  }

  static inline std::vector<uint8_t>* s_good = nullptr;
};

TEST_F(ReplayRefusalTest, FilesThatCannotBeReplayedExactlyAreRefusedSayingWhy) {
  std::vector<uint8_t> cut(s_good->begin(), s_good->begin() + s_good->size() / 2);
  std::vector<uint8_t> garbage(s_good->size(), 0x5a);
  std::vector<uint8_t> tampered = *s_good;
  tampered[tampered.size() / 3] ^= 0x01;
  std::vector<uint8_t> later = *s_good;
  later[8] = 2;
  ReplayFile other = ReplayFile::decode(*s_good);
  other.content ^= 1;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* said;
  } cases[] = {
      {"cut", cut, "the replay is cut short"},
      {"garbage", garbage, "this is not a Brickwave replay"},
      {"tampered", tampered, "its checksum does not match"},
      {"later_version", later, "format version 2; this game reads version 1"},
      {"other_content", other.encode(), "recorded with other game content"},
  };
  for (const auto& c : cases) {
    const auto [status, said] = replay(c.bytes, c.name);
    EXPECT_EQ(status, 1) << c.name;
    EXPECT_NE(said.find("brickwave: cannot replay "), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(said.find("replay: identical"), std::string::npos) << c.name;
  }
  EXPECT_EQ(replay(*s_good, "good").first, 0);
}

}  // namespace
