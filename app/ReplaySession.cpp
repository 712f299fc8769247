/*
 * Ties a run of the program to either a recorder or a player, and forwards frames, attempt ends
 * and the exit status to whichever it has. A recording session keeps how the run was started and
 * builds the file's header on install. A replaying session first checks that the file fits this
 * game, then rewrites the options to start the same way in a temporary data folder, which it
 * removes at the end. install() must come before the first frame and finish() after the last.
 */
#include "app/ReplaySession.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/AppOptions.h"
#include "app/DesktopReplayShelf.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayStartFiles.h"
#include "app/ReplayViewer.h"
#include "app/SkippableRenderer.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/SystemClock.h"
#include "platform/render/SdlWindowRenderer.h"
#include "platform/services/Services.h"
#include "record/ContentFingerprint.h"
#include "record/ReplayFileError.h"

extern char** environ;

namespace {
const SystemClock kWallClock;

std::string temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR means /tmp. mkdtemp overwrites the six X's in place, so it needs the
  // string's own writable buffer.
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/brickwave-replay-XXXXXX";
  if (!mkdtemp(path.data())) throw ReplayFileError("cannot make a folder to replay in");
  return path;
}

// The data folder, or nothing when it cannot be made: the run goes on and says so at its end,
// and has no replays then.
std::string dataFolder() {
  try {
    return DataFolder::path();
  } catch (const std::runtime_error&) {
    return {};
  }
}

// A window must not show a replay that goes another way: one from another build is first played
// through headless by a second run of this program. Its last line, or empty when it played as
// recorded.
std::string differenceInAnotherRun(const std::string& file) {
  char self[PATH_MAX];
  // readlink writes no terminator, so one byte is held back for the zero set below.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "this program cannot find itself to check the replay first";
  self[n] = 0;
  int out[2];
  if (pipe(out) != 0) return "the replay cannot be checked first";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output goes into the pipe to be read here; its error output is dropped.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string a0 = self, a1 = "--headless", a2 = "--replay", a3 = file;
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must be closed before reading, or the loop below would
  // never see the end of the output.
  close(out[1]);
  std::string said;
  char buffer[4096];
  // Reads to the end before waitpid(), since a child blocked on a full pipe would never exit.
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<size_t>(got));
  close(out[0]);
  // When the spawn failed there is no child to wait for, and pid means nothing.
  if (rc != 0) return "the replay cannot be checked first";
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  // Cuts out the last summary, from "replay: " up to its line's end. Without a newline the length
  // is larger than what is left, and substr stops at the end of the text.
  const size_t last = said.rfind("replay: ");
  return last == std::string::npos ? "it does not play through here"
                                   : said.substr(last, said.find('\n', last) - last);
}

// These names are stored in the file and turned back into models by replaying(), so both places
// must change together. An empty name means no bot played.
std::string botOf(const AppOptions& o) {
  if (!o.autoplay) return "";
  switch (o.bot) {
    case BotModel::NewPlayer:
      return "human";
    case BotModel::Skilled:
      return "skilled";
    case BotModel::Perfect:
      break;
  }
  return "perfect";
}
}  // namespace

const char* ReplaySession::buildId() {
  return BRICKWAVE_BUILD_ID;
}

std::unique_ptr<ReplaySession> ReplaySession::recording(const AppOptions& options) {
  std::unique_ptr<ReplaySession> s(new ReplaySession());
  // The start files are read now and kept, since header() is put together later and must describe
  // the data the run began with.
  if (const std::string folder = dataFolder(); !folder.empty())
    s->m_startFiles = ReplayStartFiles::read(folder);
  s->m_firstScene = options.firstScene();
  s->m_ads = options.ads;
  s->m_bot = botOf(options);
  s->m_botLevels = options.levels;
  s->m_seed = options.seed;
  s->m_headless = options.headless;
  return s;
}

std::unique_ptr<ReplaySession> ReplaySession::replaying(AppOptions& options) {
  ReplayFile file = ReplayPlayer::load(options.replayFile);
  const uint64_t content = ContentFingerprint::of(ContentFolder::path());
  // Other content is refused outright, while another build may still play the same and is only
  // tried out below.
  if (file.content != content) {
    throw ReplayFileError("it was recorded with other game content (" +
                          ContentFingerprint::text(file.content) + "; this game has " +
                          ContentFingerprint::text(content) +
                          "), so it cannot be replayed exactly here");
  }
  // The trial run is itself headless, so it skips this branch and does not start yet another run.
  if (!options.headless && file.build != buildId()) {
    if (const std::string why = differenceInAnotherRun(options.replayFile); !why.empty()) {
      throw ReplayFileError("it was recorded by another build (" + file.build + "; this is " +
                            buildId() + ") and does not play the same here: " + why);
    }
  }
  // From here the options describe the recorded run, replacing what the caller had set, so they
  // must be used only after this call.
  options.seed = file.seed;
  options.width = static_cast<int>(file.width);
  options.height = static_cast<int>(file.height);
  options.scene = file.firstScene;
  options.ads = file.ads;
  options.autoplay = !file.bot.empty();
  // Any name but these two gives Perfect, including the empty one, but then autoplay is off.
  options.bot = file.bot == "human"     ? BotModel::NewPlayer
                : file.bot == "skilled" ? BotModel::Skilled
                                        : BotModel::Perfect;
  options.levels = static_cast<int>(file.botLevels);
  std::unique_ptr<ReplaySession> s(new ReplaySession());
  // The session owns the folder before anything is written to it, so a failed write below still
  // has it removed by the destructor.
  s->m_folder = temporaryFolder();
  options.dataDir = s->m_folder;
  try {
    ReplayStartFiles::write(file.files, s->m_folder);
  } catch (const std::runtime_error& e) {
    throw ReplayFileError(e.what());
  }
  s->m_headless = options.headless;
  s->m_player = std::make_unique<ReplayPlayer>(std::move(file));
  return s;
}

ReplaySession::~ReplaySession() {
  // Only a replaying session has a folder of its own; a recording one leaves m_folder empty, and
  // the player's real data is left alone.
  if (m_folder.empty()) return;
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(m_folder, ec);
}

std::unique_ptr<Renderer> ReplaySession::windowRenderer(std::unique_ptr<Renderer> window) {
  if (!m_player) return window;
  auto skippable = std::make_unique<SkippableRenderer>(std::move(window));
  // A plain pointer for watch(); the caller owns the renderer and must keep it alive until then.
  m_window = skippable.get();
  return skippable;
}

ReplayFile ReplaySession::header(Engine& engine) const {
  ReplayFile f;
  f.build = buildId();
  f.content = ContentFingerprint::of(ContentFolder::path());
  f.seed = m_seed;
  // Size and renderer are read from the running engine, not the options, so they are what the run
  // really starts with.
  f.width = static_cast<uint32_t>(Screen::width());
  f.height = static_cast<uint32_t>(Screen::height());
  f.firstScene = m_firstScene;
  f.ads = m_ads;
  f.drawn = engine.renderer().draws();
  f.bot = m_bot;
  f.botLevels = static_cast<uint32_t>(m_botLevels);
  f.files = m_startFiles;
  return f;
}

void ReplaySession::install(Engine& engine, std::function<void(Engine&)> pump) {
  if (m_player) return m_player->install(engine, kWallClock);
  m_recorder = std::make_unique<ReplayRecorder>(header(engine));
  m_recorder->install(engine, std::move(pump), kWallClock);
  const std::string folder = dataFolder();
  // Without a data folder the run is still taped, but onFile stays empty and the recorder hands
  // its files to no one.
  if (folder.empty()) return;
  auto shelf = std::make_unique<DesktopReplayShelf>(folder, !m_headless);
  // The pointer is taken before the shelf moves into Services, which owns it from then on. The
  // shelf has to be there for as long as the recorder can finish an attempt.
  m_recorder->onFile = [s = shelf.get()](std::vector<uint8_t> bytes, int attempt) {
    s->add(std::move(bytes), attempt);
  };
  Services::setReplays(std::move(shelf));
}

float ReplaySession::frameSeconds(float recordedOtherwise) {
  return m_player ? m_player->nextFrameSeconds() : recordedOtherwise;
}

void ReplaySession::frameDone(Engine& engine) {
  if (m_recorder) m_recorder->frameDone(engine);
  if (m_player) m_player->frameDone(engine);
}

void ReplaySession::attemptEnded(const ReportEntry& report) {
  if (m_recorder) m_recorder->attemptEnded(report);
  if (m_player) m_player->attemptEnded(report);
}

bool ReplaySession::finished() const {
  return m_player && m_player->finished();
}

void ReplaySession::watch(std::function<void(float)> step) {
  // Needs a replaying session whose window went through windowRenderer() and is an
  // SdlWindowRenderer, as both pointers are used without a test.
  auto* window = dynamic_cast<SdlWindowRenderer*>(&m_window->inner());
  ReplayViewer(*m_player, *m_window, *window, std::move(step)).run();
}

int ReplaySession::finish(int status) const {
  if (!m_player) return status;
  std::printf("%s\n", m_player->summary().c_str());
  // A viewer closed before the end has found nothing wrong; a headless replay must reach it.
  if (!m_player->finished()) return m_headless ? 1 : status;
  // A recorded course keeps the run's own status, so a failure elsewhere still shows; a difference
  // gives 1 whatever the status was.
  return m_player->identical() ? status : 1;
}
