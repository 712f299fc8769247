#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class Camera;
class ScrollingBG;
class SpriteRenderer;

// A column of background tiles (its children, each with a ScrollingBG) that recycles
// itself: a tile that drops out of view below the camera goes to the top, so the column
// never ends. Later tiles draw above earlier ones.
class ScrollingBGList : public Component {
 public:
  // Set on the object: the tiles' sprites, bottom to top; at least two, evenly spaced.
  std::vector<Ref<SpriteRenderer>> listBG;
  std::vector<Vec3> listDefaultPos;
  // Off: a recycled tile sits one spacing above the top one. On: it lands 1 to 4 spacings
  // (drawn at random) above camera height + 5, at its own x and z.
  bool willRandom = false;
  Ref<Camera> cam;     // the camera the column follows; absent: tiles stay put
  float distance = 0;  // the spacing, the second tile's y minus the first's
  Ref<SpriteRenderer> tempRenderer;
  Vec3 tempPos;

  // Records the tiles' positions and their spacing. Throws std::invalid_argument naming
  // the object when it has fewer than two tiles or a tile without a ScrollingBG.
  void start() override;
  // The tile (one of listBG) to the top of the column and the end of the list.
  void moveToTop(ScrollingBG& tile);

 private:
  void sortTiles();
};
