#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector.h"

class GridLayout;
class RectTransform;

// A paged grid of cells that fits its cell size to its own rectangle: numCol x numRow
// cells per page (square cells recompute one of the two), refitted whenever the rectangle
// changes size. listData is what the pages run over; only its count is used. Needs a
// GridLayout and a RectTransform on its object.
class SceneObjectGridListBehavior : public Component {
 public:
  Template itemTemplate;
  int currentPage = 0;
  int totalPage = 0;
  std::optional<std::vector<uint32_t>> listData;
  std::vector<Ref<SceneObject>> listGridItem;
  Ref<GridLayout> gridLayoutGroup;
  Ref<RectTransform> rect;
  int numCol = 1;
  int numRow = 1;
  bool initFromTemplate = false;
  bool itemHeightEqualWidth = false;
  Ref<SceneObject> slot;
  float cellSizeWidth = 0;
  float cellSizeHeight = 0;

  // Fits the cells (and makes them, with initFromTemplate) on creation.
  void awake() override;
  // Refits when the rectangle's size has changed.
  void update() override;

  void initEquipItemList();
  void clearAllChild();
  // Switches on the cells that page pPage has data for; no cell is switched off.
  void showPage(int pPage);
  void showNext();
  void showPrev();

 private:
  void adjustCellSize();

  Vec2 m_fittedSize;
};
