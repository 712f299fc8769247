#pragma once
#include <cstdint>

class Engine;
union SDL_Event;

// Moves SDL's window events into the engine: mouse and touch into Input (pixels,
// bottom-left origin; touches are scaled from SDL's 0..1 and mouse events SDL
// synthesises from touches are ignored), focus into Engine::postFocus, minimise and
// restore (and the app going to the background and back) into Engine::postPause,
// size changes into Screen, and closing the window into Engine::requestQuit.
// Install once a window exists: engine.setEventPump(&SdlEventPump::pump).
class SdlEventPump {
 public:
  static void pump(Engine& engine);
  // One event; pump() calls it for everything SDL has queued.
  static void handle(Engine& engine, const SDL_Event& e);
};
