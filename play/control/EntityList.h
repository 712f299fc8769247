#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"

// The controller's entity lists hold weak handles in creation order.

// Takes the entry for obj out of list; other entries keep their order.
template <class T>
void eraseEntry(std::vector<Ref<T>>& list, T& obj) {
  auto it = std::find(list.begin(), list.end(), Ref<T>(obj));
  if (it != list.end()) list.erase(it);
}

// Empties list from the front: remove(entry) must take its entry out of the list; dead
// entries are dropped as found.
template <class T, class Remove>
void removeAll(std::vector<Ref<T>>& list, Remove remove) {
  while (!list.empty()) {
    if (T* entry = list.front().get()) {
      remove(*entry);
    } else {
      list.erase(list.begin());
    }
  }
}
