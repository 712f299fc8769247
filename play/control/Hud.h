#pragma once
#include <string>

class Component;
struct MonitorWiring;

// The score of the running level and what the controller shows on its labels and pop-ups:
// score, level, item counts, clones left and notifications. Every label may be absent; then
// it is skipped. Holds the controller's wiring for the labels and the pad, and its component
// to create notifications in its scene.
class Hud {
 public:
  Hud(Component& owner, const MonitorWiring& wiring);

  [[nodiscard]] int score() const { return m_score; }
  // The score, then on txtScore and on txtPower.
  void setScore(int value);
  void addScore(int bonus) { setScore(m_score + bonus); }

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
  Component& m_owner;
  const MonitorWiring& m_wiring;
  int m_score = 0;
};
