#pragma once

class GameMonitor;
class RewardContent;
class Scene;
class SceneObject;

// The reward screens the result screens open: the wheel of fortune with its six segments
// from the reward content,
// the piggy bank and the VIP allowance; and the controller's bonus reward pop-up (template,
// container and icons). Build it before the result screens, which find the three screens by
// name.
class RewardScreensBuilder {
 public:
  static constexpr int kScreenOrder = 16;  // over the result screens, under their dialogs
  static constexpr int kBonusOrder = 30;   // over everything

  static constexpr const char* kWheelPanel = "WheelPanel";
  static constexpr const char* kPiggyBankPanel = "PiggyBankPanel";
  static constexpr const char* kVipPanel = "VipPanel";
  static constexpr const char* kSpin = "Spin";
  static constexpr const char* kSpinDiamond = "SpinDiamond";
  static constexpr const char* kClaim = "Claim";
  static constexpr const char* kCollect = "Collect";
  static constexpr const char* kBonusItems = "BonusItems";

  // With the shipped reward content (the wheel's segments).
  static void build(Scene& scene, GameMonitor& gm);
  static void build(Scene& scene, GameMonitor& gm, const RewardContent& content);

 private:
  static void buildBonusItems(Scene& scene, GameMonitor& gm);
  static void buildWheel(Scene& scene, SceneObject& canvas, const GameMonitor& gm,
                         const RewardContent& content);
  static void buildPiggyBank(Scene& scene, SceneObject& canvas, const GameMonitor& gm);
  static void buildVip(Scene& scene, SceneObject& canvas, const GameMonitor& gm,
                       const RewardContent& content);
};
