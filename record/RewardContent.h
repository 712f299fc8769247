#pragma once
#include <array>
#include <string>

#include "record/BonusItem.h"

// One segment of the wheel of fortune: what it pays.
struct WheelSegmentContent {
  BonusItem item = BonusItem::Gold;
  int amount = 1;
};

// The reward screens' content from rewards.json: the six segments of the wheel of fortune,
// segment k being the one the wheel's odds and angles give index k, and the VIP allowance's
// gold ("vip": {"gold": N}, 50 000 when absent). Loading validates it all. Plain values; the
// scene builder copies them into the screens.
class RewardContent {
 public:
  static constexpr const char* kFileName = "rewards.json";
  static constexpr int kSegmentCount = 6;
  static constexpr int kMaxAmount = 1'000'000'000;

  // Reads dir/rewards.json; throws ContentError naming the file and the field.
  [[nodiscard]] static RewardContent load(const std::string& dir);
  // Parses a document already read; `file` names it in errors.
  [[nodiscard]] static RewardContent parse(const std::string& text, const std::string& file);
  // The content loaded once from the content folder (ContentFolder::path()).
  [[nodiscard]] static const RewardContent& shared();

  static constexpr int kVipGold = 50'000;

  std::array<WheelSegmentContent, kSegmentCount> wheel;
  int vipGold = kVipGold;
};
