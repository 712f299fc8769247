/*
 * Drives the engine from a loaded recording and compares the run with it. Each frame goes through
 * three steps: nextFrameSeconds() gives its length, feed() runs as the engine's event pump and
 * moves m_frame on, and frameDone() compares the result. In between, the taps answer the clock and
 * the services from their own feeds, and attemptEnded() checks each attempt. All checks report
 * through diverge(), which keeps the first difference; from then on finished() is true.
 */
#include "app/ReplayPlayer.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "app/ReplayCheck.h"
#include "app/ReplayLink.h"
#include "app/ReplayTaps.h"
#include "app/ReportEntry.h"
#include "app/SaveCommand.h"
#include "app/TapedFileExchange.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/MainThread.h"
#include "platform/core/SafeFileReader.h"
#include "platform/core/Screen.h"
#include "platform/services/WebRequest.h"
#include "record/ReplayFileError.h"
#include "record/SaveFileError.h"
#include "record/SaveFileReader.h"
#include "record/SaveFileWriter.h"
#include "record/UserLocalData.h"

namespace {
const char* nameOf(ReplayEventKind k) {
  switch (k) {
    case ReplayEventKind::Clock:
      return "a wall clock reading";
    case ReplayEventKind::Network:
      return "a network question";
    case ReplayEventKind::AdResult:
      return "a video's result";
    case ReplayEventKind::WebResponse:
      return "a web response";
    case ReplayEventKind::FilePicked:
      return "a picked file";
    case ReplayEventKind::FileOffered:
      return "an offered file";
    default:
      return "an event";
  }
}

// The record's members that differ, as `save show` names them.
std::string recordDifference(const std::vector<uint8_t>& recorded,
                             const std::vector<uint8_t>& replayed) {
  // Both records are decoded to JSON and compared by the recorded one's keys. A key that only the
  // replayed record has is not listed; if nothing else differs, the answer is "the bytes differ".
  try {
    const nlohmann::ordered_json was = recordJson(SaveFileReader::read(recorded));
    const nlohmann::ordered_json is = recordJson(SaveFileReader::read(replayed));
    std::string out;
    for (const auto& [key, value] : was.items()) {
      // contains() has to come first, because operator[] on a const JSON object must not be given
      // a missing key. Such a key is then printed as null.
      if (is.contains(key) && is[key] == value) continue;
      if (!out.empty()) out += ", ";
      out += fmt::format("{} {} (recorded {})", key, is.value(key, nlohmann::ordered_json()).dump(),
                         value.dump());
    }
    return out.empty() ? "the bytes differ" : out;
  } catch (const SaveFileError& e) {
    return std::string("the recorded record cannot be read: ") + e.what();
  }
}
}  // namespace

ReplayFile ReplayPlayer::load(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes =
      SafeFileReader::readBytes(path, ReplayFile::kMaxBytes + 1);
  if (!bytes) throw ReplayFileError("there is no file " + path);
  return ReplayFile::decode(*bytes);
}

// The feeds read the vectors inside m_file, so they are built from the member, not from the
// moved-from parameter. m_file must stay declared before them and its tapes must not change
// afterwards.
ReplayPlayer::ReplayPlayer(ReplayFile file)
    : m_file(std::move(file)),
      m_input("input", m_file.input, m_file.endFrame()),
      m_clock("clock", m_file.clock, m_file.endFrame()),
      m_services("service", m_file.services, m_file.endFrame()) {}

ReplayPlayer::~ReplayPlayer() {
  // The courier captured this, so it must not outlive the player.
  WebRequest::setCourier({});
}

void ReplayPlayer::install(Engine& engine, const Clock& inner) {
  const auto diverged = [this](const std::string& what) { diverge(what); };
  // The links point at m_frame and the feeds inside this object, so the taps see each new frame
  // number without being told. With a feed and no tape, ReplayLink::playing() is true.
  m_taps =
      std::make_unique<ReplayTaps>(ReplayLink{&m_frame, nullptr, &m_clock, diverged},
                                   ReplayLink{&m_frame, nullptr, &m_services, diverged}, inner);
  // Requests wait here in the order they were sent until the tape has a response for them.
  WebRequest::setCourier([this](std::shared_ptr<WebRequest> r) { m_requests.push_back(r); });
  engine.setEventPump([this](Engine& e) { feed(e); });
}

float ReplayPlayer::nextFrameSeconds() {
  const ReplayEvent* next = m_input.peek();
  // This runs before feed() counts the frame, hence the + 1. The event is only peeked at; apply()
  // later takes and ignores it. It must be the frame's first input event to be seen here. Lengths
  // are taped only when they change, so with one at frame 1 and the next at frame 40, frames 2 to
  // 39 reuse the first.
  if (next && next->frame == m_frame + 1 && next->kind == ReplayEventKind::FrameSeconds)
    m_seconds = next->seconds;
  return m_seconds;
}

void ReplayPlayer::feed(Engine& engine) {
  // Counted before anything is taken, so the first frame is 1, as in the recorder.
  ++m_frame;
  while (const std::optional<ReplayEvent> e = m_input.take(m_frame)) apply(*e, engine);
  deliverWebResponses();
  m_taps->files().deliverDue();
}

void ReplayPlayer::apply(const ReplayEvent& e, Engine& engine) {
  const Vec2 at{e.x, e.y};
  switch (e.kind) {
    case ReplayEventKind::PointerDown:
      return Input::injectDown(at, e.pointer);
    case ReplayEventKind::PointerUp:
      return Input::injectUp(at, e.pointer);
    case ReplayEventKind::PointerMove:
      return Input::injectMove(at, e.pointer);
    case ReplayEventKind::PointerLeave:
      return Input::injectLeave(e.pointer);
    case ReplayEventKind::Key:
      return Input::injectKey(static_cast<Input::Key>(e.value));
    case ReplayEventKind::Focus:
      return engine.postFocus(e.value != 0);
    case ReplayEventKind::Pause:
      return engine.postPause(e.value != 0);
    case ReplayEventKind::ScreenSize:
      return Screen::setSize(static_cast<int>(e.x), static_cast<int>(e.y));
    default:
      return;  // the frame's length went to the frame already
  }
}

void ReplayPlayer::deliverWebResponses() {
  // Takes only the responses at the front of the services' tape. An event of another kind ends the
  // loop and stays for the service that asks for it.
  for (const ReplayEvent* next = m_services.peek();
       next && next->frame == m_frame && next->kind == ReplayEventKind::WebResponse;
       next = m_services.peek()) {
    ReplayEvent e = *m_services.take(m_frame);
    // Matched by address, oldest first: two waiting requests for the same address get their
    // responses in the order they were sent.
    auto asked = std::find_if(m_requests.begin(), m_requests.end(),
                              [&](const auto& r) { return r->url() == e.text; });
    if (asked == m_requests.end()) {
      return diverge(
          fmt::format("frame {}: the recording had a response from {}, which the game "
                      "did not ask for",
                      m_frame, e.text));
    }
    WebRequest::Response response{static_cast<long>(e.value),
                                  std::string(e.body.begin(), e.body.end()), e.error, e.flag};
    // Where a transfer's response comes in: with the work handed back at the frame's start.
    MainThread::post([r = *asked, response = std::move(response)]() mutable {
      r->deliver(std::move(response));
    });
    // The posted work holds its own shared pointer, so the request lives on until it is delivered.
    m_requests.erase(asked);
  }
}

// Leftovers come before the checkpoint, so a reading the game did not ask for is named itself
// rather than as the changed state it leads to. The end is checked last, when this frame's other
// checks have had their say.
void ReplayPlayer::frameDone(Engine& engine) {
  if (finished()) return;
  checkLeftovers();
  if (m_frame % ReplayFile::kCheckEvery == 0) {
    // The first checkpoint belongs to frame kCheckEvery, so that frame gives index 0 and twice
    // that gives 1. Frames past the last recorded checkpoint are not compared.
    const size_t index = m_frame / ReplayFile::kCheckEvery - 1;
    const ReplayCheckpoint now = ReplayCheck::take(engine);
    if (index < m_file.checks.size() && !(now == m_file.checks[index])) {
      diverge(fmt::format("frame {}: {} differ", m_frame,
                          ReplayCheck::difference(m_file.checks[index], now)));
    }
  }
  checkAttemptsDue();
  if (m_frame == m_file.endFrame()) checkEnd();
}

void ReplayPlayer::checkLeftovers() {
  // The input feed needs no check, since feed() empties it for each frame. An untaken event here
  // would block its feed for good, because take() wants the exact frame.
  for (const ReplayFeed* feed : {&m_clock, &m_services}) {
    const ReplayEvent* next = feed->peek();
    if (next && next->frame <= m_frame) {
      return diverge(fmt::format("frame {}: the recording had {} here, the replay did not",
                                 next->frame, nameOf(next->kind)));
    }
  }
}

void ReplayPlayer::checkAttemptsDue() {
  // Attempts that ended during this frame are already counted. With one counted, a second recorded
  // to end at frame 900 is reported missing once frame 900 is done.
  if (m_attempts < m_file.attempts.size() && m_file.attempts[m_attempts].endFrame <= m_frame) {
    diverge(fmt::format("frame {}: attempt {} ended here in the recording, not in the replay",
                        m_file.attempts[m_attempts].endFrame, m_attempts + 1));
  }
}

void ReplayPlayer::checkEnd() {
  if (!m_difference.empty()) return;
  const std::vector<uint8_t> record = SaveFileWriter::write(UserLocalData::getInstance());
  if (record != m_file.finalRecord) {
    return diverge(fmt::format("frame {}: the record differs at the end: {}", m_frame,
                               recordDifference(m_file.finalRecord, record)));
  }
  // Set only when the last frame has passed with no difference found, so identical() rests on
  // every check.
  m_done = true;
}

// Compares the attempt's number, then its end frame, then its report line, stopping at the first
// that differs. m_attempts goes up in any case, which keeps checkAttemptsDue() from reporting the
// same attempt as missing.
void ReplayPlayer::attemptEnded(const ReportEntry& report) {
  const size_t n = ++m_attempts;
  if (n > m_file.attempts.size()) {
    return diverge(fmt::format("frame {}: attempt {} ended, the recording has {}", m_frame, n,
                               m_file.attempts.size()));
  }
  const ReplayAttempt& recorded = m_file.attempts[n - 1];
  if (recorded.endFrame != m_frame) {
    return diverge(fmt::format("frame {}: attempt {} ended here, in the recording at frame {}",
                               m_frame, n, recorded.endFrame));
  }
  const std::string line = report.toJson();
  if (line != recorded.report) {
    diverge(fmt::format("frame {}: attempt {}'s report line differs:\n  recorded {}\n  replayed {}",
                        m_frame, n, recorded.report, line));
  }
}

void ReplayPlayer::diverge(const std::string& what) {
  // Later differences tend to follow from the first, so only that one is kept. Nothing stops here:
  // the frame runs on, and the caller sees finished() afterwards.
  if (m_difference.empty()) m_difference = what;
}

std::string ReplayPlayer::summary() const {
  // ReplaySession searches another run's output for the "replay: " that starts each of these
  // lines, so the two must stay in step.
  if (!m_difference.empty()) return "replay: differs from the recording at " + m_difference;
  if (!m_done) {
    return fmt::format(
        "replay: the run stopped at frame {}, before the recording's end at frame {}", m_frame,
        m_file.endFrame());
  }
  return fmt::format(
      "replay: identical to the recording: {} attempt(s), {} frames, {} checks, the report "
      "line{} and the record ({} bytes)",
      m_file.attempts.size(), m_frame, m_file.checks.size(), m_file.attempts.size() > 1 ? "s" : "",
      m_file.finalRecord.size());
}
