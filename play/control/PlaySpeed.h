#pragma once

// How fast a round runs. A player may speed it up to x2 or x3 once it drags (few breakable
// blocks left, or a long round); without a block hit for a while it runs at x2 by itself
// until the next hit. Times are game seconds as the caller reads them; at every new round
// (each launch) the speed is back to x1 and the button hidden.
class PlaySpeed {
 public:
  static constexpr float kIdleSeconds = 10;  // no hit for this long: x2 by itself
  static constexpr int kFewBlocks = 10;  // this many breakable blocks or fewer: a dragging round
  static constexpr float kLongRoundSeconds = 40;
  static constexpr int kTopSpeed = 3;

  // The balls were launched at `now`.
  void launched(float now);
  void blockHit(float now);
  // One frame of a launched round: whether the fast-forward button is offered from now on
  // (it stays offered until the next launch) and whether the idle speed-up is on.
  void update(float now, int blocksLeft, bool buttonAllowed, bool autoAllowed);
  // The button: x1, x2, x3, then x1 again. Nothing while it is not offered.
  void cycle();

  [[nodiscard]] bool offered() const { return m_offered; }
  [[nodiscard]] int chosen() const { return m_chosen; }
  [[nodiscard]] bool idleSpeedUp() const { return m_idle; }
  // The time scale the round runs at: the chosen speed, at least x2 while idle.
  [[nodiscard]] float scale() const;

 private:
  float m_roundStart = 0;
  float m_lastHit = 0;
  bool m_offered = false;
  bool m_idle = false;
  int m_chosen = 1;
};
