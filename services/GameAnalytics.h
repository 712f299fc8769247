#pragma once

// The game's two analytics events, sent through Services::analytics() with their values
// as decimal text. Fire-and-forget: nothing is returned or retried.
class GameAnalytics {
 public:
  // "gameOver" with "level": a result screen has saved and started to show.
  static void gameOver(int currentLevel);
  // "userReplay" with "playNum": a result screen has closed (the count after it).
  static void userReplay(int playNum);
};
