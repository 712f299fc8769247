/*
 * Checks the pixel rectangles that rect transforms and grids produce under a canvas. The geometry
 * tests set the screen size first, then build a canvas with children and compare corners within a
 * hundredth of a pixel. The canvas works in its own units and its scale turns them into pixels: 1
 * on a 1080x1920 screen, 0.5 at half that size. Screen y grows upwards, so the top row of a grid
 * has the largest y. The last test covers no geometry but the rule that an object holds a single
 * RectTransform.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/UiTest.h"
#include "tests/support/CaseName.h"

namespace {

// One case: the inputs are in canvas units, the expected corners in screen pixels. Anchors are
// fractions of the parent, and size is added to the span between them, so a negative size insets a
// stretched rectangle. The match value picks the screen side that sets the scale, 0 the width and
// 1 the height.
struct Placement {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  int screenW, screenH;
  float match;
  Vec2 expectMin, expectMax;  // pixels
};

class AnchoredLayoutTest : public UiTest, public ::testing::WithParamInterface<Placement> {};

// For CornerHalfSize the scale is 540 / 1080 = 0.5, so the box ends 10 pixels from the top right
// at (530, 950) and starts 100x50 pixels before that at (430, 900). With match 1 on the square
// screen the scale is 1080 / 1920 = 0.5625, which turns the inset of 20 units into 11.25 pixels.
TEST_P(AnchoredLayoutTest, ComputesTheScreenRectangle) {
  const Placement& p = GetParam();
  Screen::setSize(p.screenW, p.screenH);
  SceneObject& canvasObject = makeCanvas();
  canvasObject.getComponent<Canvas>()->matchWidthOrHeight = p.match;
  SceneObject& o = scene().createObject("rect", &canvasObject);
  RectTransform& r = o.addComponent<RectTransform>();
  r.setAnchors(p.anchorMin, p.anchorMax);
  r.pivot = p.pivot;
  r.anchoredPosition = p.position;
  r.sizeDelta = p.size;
  EXPECT_NEAR(r.screenMin().x, p.expectMin.x, 0.01f);
  EXPECT_NEAR(r.screenMin().y, p.expectMin.y, 0.01f);
  EXPECT_NEAR(r.screenMax().x, p.expectMax.x, 0.01f);
  EXPECT_NEAR(r.screenMax().y, p.expectMax.y, 0.01f);
}

// Top-right corner box 200x100 inset by 20; a full stretch inset by 20 on every side.
INSTANTIATE_TEST_SUITE_P(Anchors, AnchoredLayoutTest,
                         ::testing::Values(Placement{"CornerHalfSize",
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {-20, -20},
                                                     {200, 100},
                                                     540,
                                                     960,
                                                     0,
                                                     {430, 900},
                                                     {530, 950}},
                                           Placement{"CornerFullSize",
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {-20, -20},
                                                     {200, 100},
                                                     1080,
                                                     1920,
                                                     0,
                                                     {860, 1800},
                                                     {1060, 1900}},
                                           Placement{"StretchHalfSize",
                                                     {0, 0},
                                                     {1, 1},
                                                     {0.5f, 0.5f},
                                                     {},
                                                     {-40, -40},
                                                     540,
                                                     960,
                                                     0,
                                                     {10, 10},
                                                     {530, 950}},
                                           Placement{"StretchSquareScreenMatchingHeight",
                                                     {0, 0},
                                                     {1, 1},
                                                     {0.5f, 0.5f},
                                                     {},
                                                     {-40, -40},
                                                     1080,
                                                     1080,
                                                     1,
                                                     {11.25f, 11.25f},
                                                     {1068.75f, 1068.75f}},
                                           Placement{"BottomCentreStrip",
                                                     {0, 0},
                                                     {1, 0},
                                                     {0.5f, 0},
                                                     {0, 30},
                                                     {-100, 60},
                                                     1080,
                                                     1920,
                                                     0,
                                                     {50, 30},
                                                     {1030, 90}}),
                         CaseName{});

TEST_F(UiTest, ChildRectanglesFollowTheParentsScaleAndRotation) {
  Screen::setSize(1080, 1920);
  SceneObject& canvas = makeCanvas();
  SceneObject& panel = scene().createObject("panel", &canvas);
  place(panel, {400, 200});
  panel.transform().localScale = {2, 2, 1};
  SceneObject& corner = scene().createObject("corner", &panel);
  RectTransform& r = place(corner, {20, 20});
  // With anchors and pivot at the bottom-left, the child's own bottom-left sits on the panel's
  // corner: (540 - 400, 960 - 200) = (140, 760). The panel's doubled scale reaches the child's
  // size too, so 20 units become 40 pixels and the right edge is 180.
  r.setAnchors({0, 0}, {0, 0});
  r.pivot = {0, 0};
  // The panel spans 800x400 pixels around the centre (540, 960).
  EXPECT_NEAR(r.screenMin().x, 140, 0.01f);
  EXPECT_NEAR(r.screenMin().y, 760, 0.01f);
  EXPECT_NEAR(r.screenMax().x, 180, 0.01f);
  panel.transform().localEulerAngles = {0, 0, 90};
  // A quarter turn takes the bottom-left corner to the bottom-right.
  EXPECT_NEAR(r.screenCorners()[0].x, 740, 0.01f);
  EXPECT_NEAR(r.screenCorners()[0].y, 560, 0.01f);
  // The turned box covers x 700 to 740 and y 560 to 600. The second point lay inside it before the
  // turn, so it would still be accepted if the hit test used stale corners.
  EXPECT_TRUE(r.containsScreenPoint({730, 570}));
  EXPECT_FALSE(r.containsScreenPoint({150, 770}));
}

TEST_F(UiTest, GridLaysOutActiveChildrenRowByRowFromTheTopLeft) {
  Screen::setSize(1080, 1920);
  SceneObject& canvas = makeCanvas();
  SceneObject& gridObject = scene().createObject("grid", &canvas);
  RectTransform& gr = place(gridObject, {400, 300});
  gr.setAnchors({0, 1}, {0, 1});
  gr.pivot = {0, 1};
  GridLayout& grid = gridObject.addComponent<GridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  grid.padding.left = 5;
  grid.padding.top = 7;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) {
    SceneObject& c = scene().createObject("cell" + std::to_string(i), &gridObject);
    cells.push_back(&c.addComponent<RectTransform>());
  }
  // An inactive child takes no slot, so cells 0, 2 and 3 fill the first row and cell 4 begins the
  // second.
  cells[1]->sceneObject().setActive(false);
  grid.layout();
  EXPECT_EQ(grid.columns(), 3);                                              // (400 - 5 + 10) / 110
  // The top row's lower edge is 1920 - 7 of padding - 50 of cell height = 1863. The next row lies
  // 50 + 20 lower at 1793. Columns step by 110 from the left padding of 5.
  const Vec2 expected[] = {{5, 1863}, {115, 1863}, {225, 1863}, {5, 1793}};  // bottom-lefts
  const int shown[] = {0, 2, 3, 4};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(cells[shown[k]]->screenMin().x, expected[k].x, 0.01f);
    EXPECT_NEAR(cells[shown[k]]->screenMin().y, expected[k].y, 0.01f);
    EXPECT_NEAR(cells[shown[k]]->size().x, 100, 0.01f);
  }
  grid.constraint = GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  // With two columns, cells 0 and 2 fill the first row and cell 3 moves to the start of the
  // second.
  world.step();  // the UI system lays grids out every frame
  EXPECT_NEAR(cells[3]->screenMin().x, 5, 0.01f);
  EXPECT_NEAR(cells[3]->screenMin().y, 1793, 0.01f);
}

TEST_F(UiTest, SecondRectTransformOnAnObjectIsRefusedByName) {
  SceneObject& o = scene().createObject("badge");
  // UIImage already brings a RectTransform, so asking for another must throw, and the message must
  // quote the object's name.
  o.addComponent<UIImage>();
  try {
    o.addComponent<RectTransform>();
    FAIL() << "a second RectTransform was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"badge\""), std::string::npos);
  }
}

}  // namespace
