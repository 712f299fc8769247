#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class GameMonitor;
enum class SkillType : int32_t;

// The drops-and-guns field: both gun skills at a high level for the life of this (then back
// as they were, so the other benchmarks of the run play without guns), and kDropItems
// pick-ups kept falling over the grid's width. Make it before the field opens: the pad
// reads its guns at the level start.
class DropsAndGuns {
 public:
  static constexpr std::size_t kDropItems = 30;
  static constexpr int kGunLevel = 8;  // a shot every 0.04 s from each gun
  // Pick-ups start falling in rows of ten from here.
  static constexpr float kDropTop = 2.5f;

  DropsAndGuns();
  ~DropsAndGuns();
  DropsAndGuns(const DropsAndGuns&) = delete;
  DropsAndGuns& operator=(const DropsAndGuns&) = delete;

  // Brings the falling pick-ups back to kDropItems.
  static void topUp(GameMonitor& gm);
  [[nodiscard]] static bool full(const GameMonitor& gm);
  // Empty while pick-ups fall and bullets fly; otherwise what is missing.
  [[nodiscard]] static std::string fault(const GameMonitor& gm);

 private:
  static const std::array<SkillType, 2> kGuns;
  std::array<int32_t, 2> m_before{};
};
