/*
 * Drives a recorded run frame by frame in an SDL window. run() loops over polling events and then
 * either idling or playing one frame; the key handler only sets flags and the speed, which the
 * loop acts on next. Pacing compares the recorded seconds played with the SDL ticks since
 * restartPace(), so whatever breaks that relation must call it again.
 */
#include "app/ReplayViewer.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include "app/ReplayPlayer.h"
#include "app/SkippableRenderer.h"
#include "platform/render/SdlWindowRenderer.h"
#include "record/ReplayFile.h"

ReplayViewer::ReplayViewer(ReplayPlayer& player, SkippableRenderer& renderer,
                           SdlWindowRenderer& window, std::function<void(float)> step)
    : m_player(player),
      m_renderer(renderer),
      m_window(window),
      m_step(std::move(step)),
      m_attemptStart(player.file().attempt().endFrame - player.file().attempt().frames) {}

void ReplayViewer::run() {
  restartPace();
  while (!m_closed) {
    pollEvents();
    // Idles while there is nothing to play. The loop still polls, so keys and closing work, and
    // the short delay keeps it from spinning.
    if (m_player.finished() || (m_paused && !m_stepOnce)) {
      showTitle();
      SDL_Delay(15);
      continue;
    }
    playFrame();
  }
}

void ReplayViewer::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      m_closed = true;
    } else if (e.type == SDL_KEYDOWN) {
      onKey(e.key.keysym.sym);
    }
  }
}

void ReplayViewer::onKey(int key) {
  switch (key) {
    case SDLK_ESCAPE:
      m_closed = true;
      break;
    case SDLK_SPACE:
      m_paused = !m_paused;
      // Without a new start, the time spent paused would count as lag and the game would rush to
      // catch up.
      restartPace();
      break;
    case SDLK_RIGHT:
    case SDLK_PERIOD:
      // A flag, not a count: several presses within one poll still run a single frame.
      if (m_paused) m_stepOnce = true;
      break;
    case SDLK_1:
    case SDLK_2:
    case SDLK_4:
      m_speed = key == SDLK_1 ? 1 : key == SDLK_2 ? 2 : 4;
      // Time played at the old speed must not be divided by the new one. After 10 s at x1, a
      // switch to x2 would give 10 / 2 - 10 = -5 and drop the waits for a while.
      restartPace();
      break;
    default:
      break;
  }
}

void ReplayViewer::playFrame() {
  // With a start of 600, frame() at 598 still skips drawing, and at 599 drawing begins.
  const bool ahead = m_player.frame() + 1 < m_attemptStart;
  m_renderer.setSkipping(ahead);
  const float seconds = m_player.nextFrameSeconds();
  m_step(seconds);
  m_stepOnce = false;
  if (ahead) {
    if (m_player.frame() % ReplayFile::kCheckEvery == 0) showTitle();
    // Resetting on each skipped frame lets the first drawn one start with no lag or lead from the
    // fast run.
    return restartPace();
  }
  showTitle();
  m_played += seconds;
  const double wall = static_cast<double>(SDL_GetTicks64() - m_paceStart) / 1000.0;
  // How far the game is ahead of its pace: 1.0 s played at x2 should take 0.5 s, so with 0.25 s
  // gone it waits 250 ms. Summing from the last restart keeps rounding in single delays from
  // piling up.
  const double wait = m_played / m_speed - wall;
  if (wait > 0 && !m_paused) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
}

void ReplayViewer::restartPace() {
  m_paceStart = SDL_GetTicks64();
  m_played = 0;
}

void ReplayViewer::showTitle() {
  const uint32_t frame = m_player.frame();
  std::string title;
  if (m_player.finished()) {
    title = m_player.identical() ? "Brickwave replay: the end, as recorded (Esc closes)"
                                 : "Brickwave replay: " + m_player.summary();
  } else if (frame + 1 < m_attemptStart) {
    title = fmt::format("Brickwave replay: to the attempt's start, frame {} of {}", frame,
                        m_attemptStart);
  } else {
    title = fmt::format("Brickwave replay: frame {} of {}, x{}{}  (Space, Right, 1 2 4, Esc)",
                        frame, m_player.file().endFrame(), m_speed, m_paused ? ", paused" : "");
  }
  // The idle loop comes here about every 15 ms, so an unchanged title is not sent to the window
  // again.
  if (title == m_title) return;
  m_title = title;
  m_window.setTitle(title);
}
