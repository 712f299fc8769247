#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "record/BonusItem.h"

// A list of bonus rewards in the order they were added, as the controller pays it out. Shared
// between the caller and the paying task: the task empties it once it has paid every entry,
// and the caller sees that.
using RewardList = std::vector<std::pair<BonusItem, int>>;
using SharedRewardList = std::shared_ptr<RewardList>;
