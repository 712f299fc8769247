#pragma once
#include <array>
#include <vector>

#include "platform/core/Ref.h"

class DropItemBehavior;
class GameMonitor;

// Counts the pick-ups the pad catches, by kind, from the outside. The pad takes a caught
// pick-up out of listDropItem and destroys it during the physics step, so the bot's update
// in that frame still reads it; one that leaves the view goes in the visibility phase and
// is freed at the end of that frame, so the next update finds its handle empty.
class PickupCounter {
 public:
  // Once a frame, from a component's update.
  void watch(const GameMonitor& gm);
  // Caught so far, indexed by DropableType.
  [[nodiscard]] const std::array<int, 4>& caught() const { return m_caught; }

 private:
  std::vector<Ref<DropItemBehavior>> m_seen;  // listDropItem as of the last watch
  std::array<int, 4> m_caught{};
};
