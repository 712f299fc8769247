/*
 * Builds a grid list under a canvas in a test world and checks how it sizes cells, counts pages
 * and switches cells on. The grid() helper creates the objects, steps one frame and hands back the
 * live list. Each test then reads the list's public fields, or changes its data or rectangle and
 * looks again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menus/SceneObjectGridListBehavior.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

class GridListTest : public ::testing::Test {
 protected:
  struct Shape {
    Vec2 size;
    float padding, spacing;
    int cols, rows;
    bool square;
  };

  // The grid's own values go in before it wakes, as a scene would set them.
  SceneObjectGridListBehavior& grid(const Shape& s, bool fromTemplate = false) {
    SceneObject& canvas = world.scene().createObject("Canvas");
    canvas.addComponent<Canvas>();
    // The batch keeps the components asleep until endBatch, so the list first sees the grid with
    // its padding, counts and data filled in.
    world.scene().beginBatch();
    SceneObject& o = world.scene().createObject("Grid", &canvas);
    o.addComponent<RectTransform>().sizeDelta = s.size;
    GridLayout& g = o.addComponent<GridLayout>();
    g.padding = {s.padding, s.padding, s.padding, s.padding};
    g.spacing = {s.spacing, s.spacing};
    SceneObjectGridListBehavior& list = o.addComponent<SceneObjectGridListBehavior>();
    list.numCol = s.cols;
    list.numRow = s.rows;
    list.itemHeightEqualWidth = s.square;
    list.initFromTemplate = fromTemplate;
    list.itemTemplate = Template("Cell", [](SceneObject& cell) {
      cell.addComponent<RectTransform>();
      // Template cells start switched off, so an active cell in the list is one the list itself
      // turned on. activeCells() relies on this.
      cell.setActive(false);
    });
    // The entries are all zero; the tests use just their number, ten.
    list.listData = std::vector<uint32_t>(10);
    world.scene().endBatch();
    world.step();
    return list;
  }
  static int activeCells(const SceneObjectGridListBehavior& g) {
    int n = 0;
    // An empty Ref adds nothing to the count.
    for (const Ref<SceneObject>& c : g.listGridItem) n += c && c->activeSelf();
    return n;
  }

  TestWorld world;
};

// Padding is taken off twice per axis and spacing once less than the number of cells: 400 - 20 - 2
// * 20 = 340 over three columns, 300 - 20 - 20 = 260 over two rows.
TEST_F(GridListTest, CellsFitTheRectangleInsidePaddingAndSpacing) {
  SceneObjectGridListBehavior& g = grid({{400, 300}, 10, 20, 3, 2, false});
  EXPECT_NEAR(g.cellSizeWidth, (400 - 20 - 40) / 3.0f, 1e-4f);
  EXPECT_NEAR(g.cellSizeHeight, (300 - 20 - 20) / 2.0f, 1e-4f);
  EXPECT_NEAR(g.gridLayoutGroup->cellSize.x, 113.333f, 1e-3f);
}

TEST_F(GridListTest, SquareCellsTakeTheSmallerSideAndRecountTheOtherAxis) {
  // 113.3 wide but only 50 high: cells of 50, as many columns as fit.
  SceneObjectGridListBehavior& wide = grid({{400, 120}, 10, 20, 3, 2, true});
  // The height allows (120 - 20 - 20) / 2 = 40, less than the 113.3 of the width, so 40 becomes
  // both sides.
  EXPECT_NEAR(wide.gridLayoutGroup->cellSize.x, 40, 1e-4f);
  EXPECT_NEAR(wide.gridLayoutGroup->cellSize.y, 40, 1e-4f);
  // Six cells of 40 with five gaps of 20 take 340 of the 380 inside the padding; a seventh would
  // need 400.
  EXPECT_EQ(wide.numCol, 6);  // floor(380 / 60)
  EXPECT_EQ(wide.numRow, 2);
}

TEST_F(GridListTest, PagesRunOverTheDataAndStopAtEitherEnd) {
  SceneObjectGridListBehavior& g = grid({{400, 400}, 0, 0, 2, 2, false}, true);
  ASSERT_EQ(g.listGridItem.size(), 4u);
  EXPECT_EQ(g.totalPage, 3);  // 10 entries, 4 per page
  EXPECT_EQ(activeCells(g), 4);
  g.showPrev();
  EXPECT_EQ(g.currentPage, 0);
  g.showNext();
  g.showNext();
  EXPECT_EQ(g.currentPage, 2);
  g.showNext();
  EXPECT_EQ(g.currentPage, 2);
}

// The list woke with ten entries and no template cells, so the test shortens the data and runs the
// set-up by hand. Two entries on a page of four leave two cells off.
TEST_F(GridListTest, TheLastPageSwitchesOnOnlyTheCellsItHasDataFor) {
  SceneObjectGridListBehavior& g = grid({{400, 400}, 0, 0, 2, 2, false});
  g.listData = std::vector<uint32_t>(2);
  g.initFromTemplate = true;
  g.initEquipItemList();
  EXPECT_EQ(g.totalPage, 1);
  EXPECT_EQ(activeCells(g), 2);
}

// The width starts at 400 / 4 = 100; the new one is picked up in the next frame, without a call to
// the list.
TEST_F(GridListTest, ARectangleOfANewSizeIsFittedAgain) {
  SceneObjectGridListBehavior& g = grid({{400, 300}, 0, 0, 4, 3, false});
  g.rect->sizeDelta = {800, 300};
  world.step();
  EXPECT_NEAR(g.cellSizeWidth, 200, 1e-4f);
}

}  // namespace
