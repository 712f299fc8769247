/*
 * Derives a cell size from the rectangle's inner area, hands it to the GridLayout with the column
 * count and, with initFromTemplate, rebuilds the cells. awake() does this once, and update() again
 * when the size differs from m_fittedSize. Paging uses numCol, numRow and the count of listData,
 * so it works with the numbers the last fit left behind.
 */
#include "menus/SceneObjectGridListBehavior.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"

void SceneObjectGridListBehavior::awake() {
  gridLayoutGroup = sceneObject().getComponent<GridLayout>();
  rect = sceneObject().getComponent<RectTransform>();
  if (gridLayoutGroup && rect) gridLayoutGroup->cellSize = {rect->size().y, rect->size().y};
  listGridItem.clear();
  adjustCellSize();
}

void SceneObjectGridListBehavior::update() {
  if (rect && rect->size() != m_fittedSize) adjustCellSize();
}

void SceneObjectGridListBehavior::adjustCellSize() {
  if (!gridLayoutGroup || !rect) return;
  if (numCol < 1 || numRow < 1) {
    Log::info("grid list {}: numCol and numRow must be at least 1 (are {} and {})",
              sceneObject().name(), numCol, numRow);
    return;
  }
  GridLayout& grid = *gridLayoutGroup;
  const Vec2 size = rect->size();
  m_fittedSize = size;
  const float innerW = size.x - grid.padding.left - grid.padding.right;
  const float innerH = size.y - grid.padding.top - grid.padding.bottom;
  // The gaps come off before the division: 3 columns in an inner width of 320 with a spacing of 10
  // give (320 - 20) / 3 = 100.
  cellSizeWidth =
      (innerW - static_cast<float>(numCol - 1) * grid.spacing.x) / static_cast<float>(numCol);
  cellSizeHeight =
      (innerH - static_cast<float>(numRow - 1) * grid.spacing.y) / static_cast<float>(numRow);
  if (itemHeightEqualWidth) {
    // The shorter side becomes the square, and the count along the other axis is worked out anew:
    // an inner width of 320 with cells of 50 and a spacing of 10 gives floor(320 / 60) = 5
    // columns.
    if (cellSizeHeight < cellSizeWidth) {
      grid.cellSize = {cellSizeHeight, cellSizeHeight};
      numCol = static_cast<int>(std::floor(innerW / (cellSizeHeight + grid.spacing.x)));
    } else {
      grid.cellSize = {cellSizeWidth, cellSizeWidth};
      numRow = static_cast<int>(std::floor(innerH / (cellSizeWidth + grid.spacing.y)));
    }
  } else {
    grid.cellSize = {cellSizeWidth, cellSizeHeight};
  }
  grid.constraint = GridLayout::Constraint::FixedColumnCount;
  // numCol can have become 0 above, when one cell and its gap are wider than the inner width.
  grid.constraintCount = std::max(numCol, 1);
  if (initFromTemplate) initEquipItemList();
}

void SceneObjectGridListBehavior::initEquipItemList() {
  clearAllChild();
  if (!itemTemplate.valid()) return;
  for (int i = 0; i < numCol * numRow; ++i) {
    SceneObject& cell = scene().instantiate(itemTemplate, Vec3{}, &sceneObject());
    cell.transform().localScale = {1, 1, 1};
    listGridItem.push_back(cell);
    slot = cell;
  }
  showPage(0);
}

void SceneObjectGridListBehavior::clearAllChild() {
  for (Transform* child : sceneObject().transform().children()) {
    SceneObject& o = child->sceneObject();
    // Taken off the list before destroy(), so that showPage() does not meet cells on their way
    // out.
    std::erase(listGridItem, Ref<SceneObject>(o));
    o.destroy();
  }
}

void SceneObjectGridListBehavior::showPage(int pPage) {
  if (!listData) return;
  const int perPage = numCol * numRow;
  // A square fit can leave one of the counts at 0, which would make the division below fail.
  if (perPage < 1) return;
  const int count = static_cast<int>(listData->size());
  // Rounds up: 10 entries at 4 per page give (10 + 3) / 4 = 3 pages, and no entries give 0.
  totalPage = (count + perPage - 1) / perPage;
  currentPage = pPage;
  for (int c = 0; c < perPage && c < static_cast<int>(listGridItem.size()); ++c) {
    // Page 2 of 10 entries at 4 per page covers entries 8 and 9, so only cells 0 and 1 are
    // switched on.
    if (pPage * perPage + c < count && listGridItem[c]) listGridItem[c]->setActive(true);
  }
}

void SceneObjectGridListBehavior::showNext() {
  if (currentPage < totalPage - 1) showPage(currentPage + 1);
}

void SceneObjectGridListBehavior::showPrev() {
  if (currentPage > 0) showPage(currentPage - 1);
}
