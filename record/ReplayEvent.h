#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a replay's tapes hold. The input tape carries what came into the game from outside at
// the start of a frame (the frame's length, pointer, keys, focus, pause, the screen's size), the
// clock tape every wall-clock reading the game made, the services tape what the platform's
// services answered (network, web, ads, the player's files). Numbers are fixed: they are the
// replay file's format.
enum class ReplayEventKind : uint8_t {
  FrameSeconds = 1,  // seconds: the frame's real length, as the frame loop was given it
  PointerDown = 2,   // pointer, x, y: screen pixels, bottom-left origin
  PointerUp = 3,
  PointerMove = 4,
  Key = 5,            // value: Input::Key
  Focus = 6,          // value: 1 gained, 0 lost
  Pause = 7,          // value: 1 paused (minimised, sent to the background), 0 back
  ScreenSize = 8,     // x, y: width and height in pixels
  Clock = 9,          // value: the reading, 100 ns ticks
  Network = 10,       // value: NetworkReachability::Status
  AdResult = 11,      // value: ShowResult
  WebResponse = 12,   // value: HTTP status; flag: network error; text: url; body; error
  FilePicked = 13,    // flag: bytes came; body: the bytes; text: the message
  FileOffered = 14,   // flag: ok; text: the message
  PointerLeave = 15,  // pointer, x, y: a lifted finger leaving what it was over
};

// One event read back from a tape; only the members its kind names are set.
struct ReplayEvent {
  uint32_t frame = 0;
  ReplayEventKind kind = ReplayEventKind::FrameSeconds;
  float seconds = 0;
  int pointer = 0;
  float x = 0;
  float y = 0;
  int64_t value = 0;
  bool flag = false;
  std::string text;
  std::string error;
  std::vector<uint8_t> body;
};
