/*
 * Drains SDL's event queue and turns each event of interest into a call on Input, Screen or the
 * engine. Mouse and touch positions are converted to pixels with a bottom-left origin, using the
 * Screen size current at that moment, so a resize affects the events handled after it. The finger
 * table and the minimised flag live for the whole process and are shared by every pump.
 */
#include "platform/render/SdlEventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"

namespace {
// Touch fingers get the smallest free pointer id, so the first finger acts like the mouse.
std::map<SDL_FingerID, int> g_fingers;
// Restore also follows un-maximising: only a restore after a minimise resumes.
bool g_minimized = false;

// With add false, an unknown finger gives -1 and the table stays unchanged. Ids are reused: if
// fingers hold 0 and 1 and the first lifts, the next touch gets 0 while the other keeps 1.
int fingerId(SDL_FingerID f, bool add) {
  if (auto it = g_fingers.find(f); it != g_fingers.end()) return it->second;
  if (!add) return -1;
  int id = 0;
  while (std::any_of(g_fingers.begin(), g_fingers.end(),
                     [id](const auto& kv) { return kv.second == id; })) {
    ++id;
  }
  g_fingers[f] = id;
  return id;
}

// Window coordinates (top-left origin, maybe scaled on high-density screens) to pixels.
Vec2 mouseToPixels(Uint32 windowId, int x, int y) {
  // Starting from the Screen size makes the scale 1 when the window is not found. For an 800x600
  // window on a 1600x1200 screen, (100, 50) becomes (200, 1100).
  int ww = Screen::width(), wh = Screen::height();
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
  const float sx = static_cast<float>(Screen::width()) / static_cast<float>(ww > 0 ? ww : 1);
  const float sy = static_cast<float>(Screen::height()) / static_cast<float>(wh > 0 ? wh : 1);
  return {static_cast<float>(x) * sx,
          static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL gives touches as fractions of the window from the top left: (0.25, 0.25) at 800x600 becomes
// (200, 450).
Vec2 touchToPixels(float x, float y) {
  return {x * static_cast<float>(Screen::width()),
          (1.0f - y) * static_cast<float>(Screen::height())};
}

void handleTouch(const SDL_TouchFingerEvent& t) {
  const Vec2 p = touchToPixels(t.x, t.y);
  if (t.type == SDL_FINGERDOWN) {
    Input::injectDown(p, fingerId(t.fingerId, true));
    return;
  }
  // Moves and lifts never register a finger, so those without a recorded press are dropped.
  const int id = fingerId(t.fingerId, false);
  if (id < 0) return;
  if (t.type == SDL_FINGERMOTION) {
    Input::injectMove(p, id);
  } else {
    Input::injectUp(p, id);
    Input::injectLeave(id);  // a finger, unlike a mouse, does not stay over what it touched
    // Erased last, since the id must stay taken until the lift is reported; it is then free for
    // the next touch.
    g_fingers.erase(t.fingerId);
  }
}

void handleKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      Input::injectKey(Input::Key::Escape);
      break;
    case SDLK_p:
      Input::injectKey(Input::Key::P);
      break;
    case SDLK_SPACE:
      Input::injectKey(Input::Key::Space);
      break;
    default:
      break;
  }
}

void handleWindow(Engine& engine, const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine.postFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine.postFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The exchange lets only the first of several minimise events post a pause.
      if (!std::exchange(g_minimized, true)) engine.postPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (std::exchange(g_minimized, false)) engine.postPause(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (SDL_Window* win = SDL_GetWindowFromID(w.windowID)) {
        int pw = 0, ph = 0;
        // The renderer's output is in real pixels, which can exceed the window units in data1 and
        // data2 on high-density screens. Those serve only where the query leaves a zero.
        SDL_GetRendererOutputSize(SDL_GetRenderer(win), &pw, &ph);
        Screen::setSize(pw > 0 ? pw : w.data1, ph > 0 ? ph : w.data2);
      }
      break;
    case SDL_WINDOWEVENT_CLOSE:
      engine.requestQuit();
      break;
    default:
      break;
  }
}
}  // namespace

void SdlEventPump::pump(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(engine, e);
}

void SdlEventPump::handle(Engine& engine, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      engine.requestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      engine.postPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine.postPause(false);
      break;
    case SDL_WINDOWEVENT:
      handleWindow(engine, e.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also synthesises mouse events from touches; handleTouch already reports those, so
      // letting them through would count each press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        Input::injectDown(mouseToPixels(e.button.windowID, e.button.x, e.button.y));
      } else {
        Input::injectUp(mouseToPixels(e.button.windowID, e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        Input::injectMove(mouseToPixels(e.motion.windowID, e.motion.x, e.motion.y));
      }
      break;
    case SDL_KEYDOWN:
      // A held key sends repeats, and only the initial press counts.
      if (e.key.repeat == 0) handleKey(e.key.keysym.sym);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleTouch(e.tfinger);
      break;
    default:
      break;
  }
}
