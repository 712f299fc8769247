#pragma once
#include <string>

class GameMonitor;
struct MonitorWiring;

// What the controller shows on its labels and pop-ups: score, level, item counts, clones
// left and notifications. Every label may be absent; then it is skipped. Holds a back
// reference to the controller, which owns it, for the labels and the figures they show.
class Hud {
 public:
  Hud(GameMonitor& gm, const MonitorWiring& wiring);

  // The player's two item counts.
  void showItemCounts();
  // score on txtScore only.
  void showScore();
  // score on txtScore and on txtPower, which the result screens copy.
  void showScoreAndPower();
  // "L." and the level number counted from 1.
  void showLevel(int level);
  // The pad's clones left: maxBallNum - currentBallNum.
  void showClonesLeft();
  // A fresh notification under notificationContainer, each 32 units below the one before;
  // the text goes to the debug log as well.
  void showNotification(const std::string& text);

 private:
  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
};
