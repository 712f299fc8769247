/*
 * Keeps listBG in column order, bottom to top: start() measures the spacing from the first two
 * tiles, and moveToTop(), called by a ScrollingBG that has left the view, repositions the tile and
 * moves its entry to the back. Draw order is then renumbered from list order.
 */
#include "play/decor/ScrollingBGList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/decor/ScrollingBG.h"

namespace {
constexpr float kRandomRise = 5;
constexpr int kMostSpacings = 4;
}  // namespace

void ScrollingBGList::start() {
  if (listBG.size() < 2)
    throw std::invalid_argument("ScrollingBGList \"" + sceneObject().name() +
                                "\" needs at least two tiles in listBG");
  listDefaultPos.clear();
  for (const Ref<SpriteRenderer>& r : listBG) {
    ScrollingBG* tile = r ? r->sceneObject().getComponent<ScrollingBG>() : nullptr;
    if (!tile)
      throw std::invalid_argument("ScrollingBGList \"" + sceneObject().name() +
                                  "\": every tile needs a sprite and a ScrollingBG");
    listDefaultPos.push_back(r->transform().localPosition);
    tile->defaultPos = r->transform().localPosition;
  }
  distance = listDefaultPos[1].y - listDefaultPos[0].y;
}

void ScrollingBGList::moveToTop(ScrollingBG& tile) {
  auto it = std::find(listBG.begin(), listBG.end(), tile.sprRenderer);
  if (it == listBG.end() || listBG.empty() || !listBG.back()) return;
  tempRenderer = *it;
  if (!willRandom) {
    tempPos = listBG.back()->transform().localPosition;
    // The absolute value keeps the step upward even if the second tile stands below the first.
    tempPos.y += std::fabs(distance);
  } else {
    const float camY = cam ? cam->transform().position().y : 0;
    const int n = Random::range(1, kMostSpacings + 1);
    tempPos = tile.defaultPos;
    // With the tile's start y at 0, the camera at 20, spacing 10 and n = 3 this gives 0 + 20 + 5 +
    // 30 = 55.
    tempPos.y =
        tile.defaultPos.y + camY + kRandomRise + std::fabs(distance * static_cast<float>(n));
  }
  tile.transform().localPosition = tempPos;
  // The entry was copied to tempRenderer above because erase() invalidates the iterator.
  listBG.erase(it);
  listBG.push_back(tempRenderer);
  sortTiles();
}

void ScrollingBGList::sortTiles() {
  for (size_t i = 0; i < listBG.size(); ++i) {
    if (listBG[i]) listBG[i]->sortingOrder = static_cast<int>(i);
  }
}
