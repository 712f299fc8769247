/*
 * Finds catches by comparing the previous pick-up list with the current one.
 */
#include "app/PickupCounter.h"

#include <algorithm>

#include "play/control/GameMonitor.h"
#include "play/field/DropItemBehavior.h"

void PickupCounter::watch(const GameMonitor& gm) {
  for (const Ref<DropItemBehavior>& d : m_seen) {
    if (!d ||
        std::find(gm.listDropItem().begin(), gm.listDropItem().end(), d) != gm.listDropItem().end())
      continue;
    ++m_caught.at(static_cast<size_t>(d->type));
  }
  // Replaced only after the loop, which needs the previous list.
  m_seen = gm.listDropItem();
}
