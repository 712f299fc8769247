/*
 * Writes a run down on three tapes, for input, clock readings and service answers, and turns them
 * into a file after each attempt. The engine's event pump counts the frame, runs the original pump
 * and then captures what it queued; frameDone() closes the frame by noting what the game queued
 * itself. An attempt's end is only marked during the frame, and its file is made once the frame is
 * over. Frame numbers start at 1, as the player expects.
 */
#include "app/ReplayRecorder.h"

#include <utility>

#include "app/ReplayCheck.h"
#include "app/ReplayLink.h"
#include "app/ReplayTaps.h"
#include "app/ReportEntry.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/services/WebRequest.h"
#include "record/SaveFileWriter.h"
#include "record/UserLocalData.h"

namespace {
ReplayEventKind kindOf(PointerEvent::Type t) {
  switch (t) {
    case PointerEvent::Type::Down:
      return ReplayEventKind::PointerDown;
    case PointerEvent::Type::Up:
      return ReplayEventKind::PointerUp;
    case PointerEvent::Type::Leave:
      return ReplayEventKind::PointerLeave;
    case PointerEvent::Type::Move:
      break;
  }
  return ReplayEventKind::PointerMove;
}
}  // namespace

ReplayRecorder::ReplayRecorder(ReplayFile header) : m_file(std::move(header)) {
  m_checks.reserve(kCheckReserve);
}

ReplayRecorder::~ReplayRecorder() {
  // The observer captured this, so it is taken away before the tapes go.
  WebRequest::setObserver({});
}

void ReplayRecorder::install(Engine& engine, std::function<void(Engine&)> pump,
                             const Clock& inner) {
  // The links hold a tape and no feed, which makes the taps record. They point into this object,
  // so it must stay where it is.
  m_taps = std::make_unique<ReplayTaps>(ReplayLink{&m_frame, &m_clock, nullptr, {}},
                                        ReplayLink{&m_frame, &m_services, nullptr, {}}, inner);
  WebRequest::setObserver([this](const WebRequest& r) {
    m_services.webResponse(m_frame, r.responseCode(), r.isNetworkError(), r.url(), r.text(),
                           r.error());
  });
  engine.setEventPump([this, pump = std::move(pump)](Engine& e) {
    ++m_frame;
    if (pump) pump(e);
    capture(e);
  });
}

void ReplayRecorder::capture(Engine& engine) {
  // The frame's length goes on the tape before its other input, because
  // ReplayPlayer::nextFrameSeconds() looks only at the next event. m_seconds starts at -1, so the
  // first frame's length is taped.
  if (Time::unscaledDeltaTime() != m_seconds) {
    m_seconds = Time::unscaledDeltaTime();
    m_input.frameSeconds(m_frame, m_seconds);
  }
  if (Screen::width() != m_width || Screen::height() != m_height) {
    m_width = Screen::width();
    m_height = Screen::height();
    m_input.screenSize(m_frame, m_width, m_height);
  }
  const std::vector<PointerEvent>& pointer = Input::queuedEvents();
  // Starts after the events the game had queued itself: with 3 of those and 2 more from the pump,
  // only entries 3 and 4 are taped.
  for (size_t i = m_ownPointer; i < pointer.size(); ++i) {
    const PointerEvent& p = pointer[i];
    m_input.pointer(m_frame, kindOf(p.type), p.pointerId, p.position.x, p.position.y);
  }
  const std::vector<Input::Key>& keys = Input::queuedKeys();
  for (size_t i = m_ownKeys; i < keys.size(); ++i)
    m_input.value(m_frame, ReplayEventKind::Key, static_cast<int64_t>(keys[i]));
  const std::vector<Engine::AppEvent>& app = engine.queuedAppEvents();
  for (size_t i = m_ownAppEvents; i < app.size(); ++i) {
    m_input.value(m_frame, app[i].isFocus ? ReplayEventKind::Focus : ReplayEventKind::Pause,
                  app[i].value ? 1 : 0);
  }
}

void ReplayRecorder::frameDone(Engine& engine) {
  m_ownPointer = Input::queuedEvents().size();
  m_ownKeys = Input::queuedKeys().size();
  m_ownAppEvents = engine.queuedAppEvents().size();
  if (m_frame % ReplayFile::kCheckEvery == 0) m_checks.push_back(ReplayCheck::take(engine));
  // Done after the checkpoint, so a check that falls on the attempt's last frame is in its file.
  // The exchange clears the mark, giving one file for each marked frame.
  if (std::exchange(m_attemptEnded, false)) writeFile();
}

void ReplayRecorder::attemptEnded(const ReportEntry& report) {
  m_file.attempts.push_back({m_frame, static_cast<uint32_t>(report.frames), report.toJson()});
  m_attemptEnded = true;
}

// The tapes and checks are kept, not emptied, so each file holds the run from its first frame up
// to this attempt's end, with all earlier attempts.
void ReplayRecorder::writeFile() {
  m_file.input = m_input.bytes();
  m_file.clock = m_clock.bytes();
  m_file.services = m_services.bytes();
  m_file.checks = m_checks;
  m_file.finalRecord = SaveFileWriter::write(UserLocalData::getInstance());
  if (onFile) onFile(m_file.encode(), static_cast<int>(m_file.attempts.size()));
}
