#pragma once

// What the upgrade menu's three counters do in play, read from UserLocalData::getInstance()
// at the moment of use, so a level bought between two levels counts from the next one.
// Endurance shortens every block step, energy lowers the pad bounces that fill the energy
// bar, speed raises the balls' speed. A counter below 0 (a damaged save) counts as 0. Also
// the diamonds a first victory on a level pays, so that diamonds can be earned in play.
class UpgradeEffects {
 public:
  static constexpr float kEndurancePerLevel = 0.03f;  // block step length, per level
  static constexpr float kEnduranceFloor = 0.5f;      // the step never shrinks below half
  static constexpr float kEnergyPerLevel = 0.1f;      // bar filling speed, per level
  static constexpr int kEnergyFull = 99;              // pad bounces of a full bar at level 0
  static constexpr float kSpeedPerLevel = 0.03f;      // ball speed, per level
  static constexpr int kFirstWinDiamonds = 1;         // paid by the first victory on a level

  // The factor on the block step's impulse (1 at level 0, 0.97 at level 1, ...).
  [[nodiscard]] static float blockStepScale(int enduranceLevel);
  [[nodiscard]] static float blockStepScale();
  // Energy at which the next pad bounce fires the bar (99 at level 0, 90 at level 1, ...).
  [[nodiscard]] static int energyFull(int energyLevel);
  [[nodiscard]] static int energyFull();
  // The factor on the level's ball speed (1 at level 0, 1.03 at level 1, ...).
  [[nodiscard]] static float ballSpeedScale(int speedLevel);
  [[nodiscard]] static float ballSpeedScale();
};
