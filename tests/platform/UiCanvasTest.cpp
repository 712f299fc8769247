/*
 * Exercises text layout, drawing order, hit testing and projection of the UI on a 540x960 screen.
 * Tests build canvases in the fixture's scene, then read the result from the draw list, a raycast,
 * the screen corners of a rectangle or the clicks a button receives. Screen canvases measure
 * 1080x1920 units, so one unit is half a pixel. World canvases get their size on screen from the
 * camera, which their fixture creates before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/UiTest.h"

namespace {

TEST_F(UiTest, LabelWrapsAtItsWidthAndShrinksToFitItsHeight) {
  UILabel label;
  label.text = "Overdrive will cost 50000 golds or 20 diamonds";
  label.fontSize = 30;
  const Vec2 box{260, 200};
  const UILabel::Layout wrapped = label.layout(1, box);
  EXPECT_GT(wrapped.lines.size(), 1u);
  EXPECT_EQ(wrapped.pixelSize, 30);
  // Wrapping must hold for the measured width of each line, since a line count alone would not
  // show that the text fits.
  for (const std::string& line : wrapped.lines) EXPECT_LE(Font::measure(line, 30).x, box.x);

  label.overflow = UILabel::Overflow::Shrink;
  const Vec2 flat{260, 40};
  const UILabel::Layout shrunk = label.layout(1, flat);
  EXPECT_LT(shrunk.pixelSize, 30);
  EXPECT_LE(shrunk.lineHeight * static_cast<float>(shrunk.lines.size()), flat.y + 0.5f);
  // Doubling both the scale and the box should double the chosen size. The tolerance of 2 pixels
  // leaves room for steps in the size search.
  EXPECT_NEAR(label.layout(2, {520, 80}).pixelSize, shrunk.pixelSize * 2, 2);
  // No readable size fits a 20x5 box, so the search stops at the minimum and the text is allowed
  // to stick out.
  EXPECT_EQ(label.layout(1, {20, 5}).pixelSize, label.minFontSize);

  // In this mode the box is ignored: a width of 10 would break every word apart, yet only the
  // newline splits the text.
  label.overflow = UILabel::Overflow::Overflow;
  label.text = "one line\nand another";
  EXPECT_EQ(label.layout(1, {10, 10}).lines, (std::vector<std::string>{"one line", "and another"}));
}

TEST_F(UiTest, CanvasDrawsInHierarchyOrderWithGroupAlphaAndSortingOrder) {
  // Created first but given the higher sorting order, so its image must still come last in the
  // draw list.
  SceneObject& top = makeCanvas("top");
  top.getComponent<Canvas>()->setSortingOrder(1);
  SceneObject& bottom = makeCanvas("bottom");
  auto image = [&](SceneObject& parent, Color c) -> SceneObject& {
    SceneObject& o = scene().createObject("image", &parent);
    place(o, {100, 100});
    o.addComponent<UIImage>().color = c;
    return o;
  };
  SceneObject& panel = image(bottom, {1, 0, 0, 1});
  // The group fades the panel and its child, 1 * 0.5 = 0.5 each, while the blue sibling outside
  // the group keeps alpha 1.
  panel.addComponent<CanvasGroup>().alpha = 0.5f;
  image(panel, {0, 1, 0, 1});
  // The inactive black image must leave no quad, which is why black is absent from the expected
  // colours.
  image(panel, {0, 0, 0, 1}).setActive(false);
  image(bottom, {0, 0, 1, 1});
  SceneObject& yellow = image(top, {1, 1, 0, 1});
  SceneObject& text = scene().createObject("text", &bottom);
  place(text, {600, 100});
  text.addComponent<UILabel>().text = "Stage 1";

  DrawList list;
  scene().system<RenderSystem>().collect(list);
  std::vector<Color> quads;
  std::vector<std::string> texts;
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
    // A quad has six vertices, so this step takes one colour from each. Text commands pass through
    // here too, so the comparison also requires that labels add no vertices.
    for (size_t v = 0; v < c.vertices.size(); v += 6) quads.push_back(c.vertices[v].color);
  }
  const std::vector<Color> expected = {
      {1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  EXPECT_EQ(quads, expected);
  EXPECT_EQ(texts, (std::vector<std::string>{"Stage 1"}));

  // The pointer finds what is drawn last.
  EXPECT_EQ(scene().system<UiSystem>().raycast({270, 480}).graphic, yellow.getComponent<UIImage>());
}

// The pointer takes what is drawn last at the point: later canvases, later siblings, then
// children over their parents; hidden, non-target and non-blocking ones let it through.
TEST_F(UiTest, RaycastFindsTheTopmostGraphicUnderThePoint) {
  SceneObject& front = makeCanvas("front");
  front.getComponent<Canvas>()->setSortingOrder(1);
  SceneObject& back = makeCanvas("back");
  auto image = [&](SceneObject& parent, const char* name, Vec2 size, Vec2 at) -> SceneObject& {
    SceneObject& o = scene().createObject(name, &parent);
    place(o, size, at);
    o.addComponent<UIImage>();
    return o;
  };
  // Canvas units; the screen point is half of them, from the bottom-left (540x960).
  image(back, "backdrop", {1080, 1920}, {});
  SceneObject& panel = image(back, "panel", {600, 600}, {});
  image(panel, "inner", {200, 200}, {-100, 0});
  image(back, "later sibling", {200, 200}, {100, 0});
  // Covers the whole panel and comes after "inner", so it would take that hit if inactive objects
  // were still considered.
  image(panel, "hidden child", {600, 600}, {}).setActive(false);
  image(back, "not a target", {200, 200}, {0, -200}).getComponent<UIImage>()->raycastTarget = false;
  SceneObject& passing = image(back, "in a passing group", {200, 200}, {0, 200});
  passing.addComponent<CanvasGroup>().blocksRaycasts = false;
  image(front, "front badge", {100, 100}, {400, 800});
  struct Case {
    Vec2 canvasPoint;
    const char* expected;
  };
  // At {250, 250} the point is within the panel's 300 units either way but outside the smaller
  // images. At {0, -200} and {0, 200} an image lies on top but lets the pointer through to the
  // panel.
  const Case cases[] = {
      {{-100, 0}, "inner"},        {{100, 0}, "later sibling"}, {{250, 250}, "panel"},
      {{0, -200}, "panel"},        {{0, 200}, "panel"},         {{-450, -800}, "backdrop"},
      {{400, 800}, "front badge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Offsets start at the screen centre: {400, 800} becomes (470, 880).
    const Vec2 screen{270 + c.canvasPoint.x / 2, 480 + c.canvasPoint.y / 2};
    const UIGraphic* g = scene().system<UiSystem>().raycast(screen).graphic;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->sceneObject().name(), c.expected);
  }
  // The front badge is far from the centre, so once the back canvas is inactive nothing is left to
  // hit there.
  back.setActive(false);
  EXPECT_EQ(scene().system<UiSystem>().raycast({270, 480}).graphic, nullptr);
}

TEST_F(UiTest, LabelTextScalesWithItsTransformsAndVanishesAtScaleZero) {
  SceneObject& canvas = makeCanvas();
  SceneObject& banner = scene().createObject("banner", &canvas);
  place(banner, {800, 200});
  UILabel& label = banner.addComponent<UILabel>();
  label.text = "LEVEL UP!";
  label.fontSize = 100;
  // Collects afresh on each call, so every size reflects the scale set just before it.
  auto drawnSizes = [&] {
    DrawList list;
    scene().system<RenderSystem>().collect(list);
    std::vector<float> sizes;
    for (const DrawCommand& c : list.commands()) {
      if (c.kind == DrawCommand::Kind::Text) sizes.push_back(c.pixelSize);
    }
    return sizes;
  };
  EXPECT_EQ(drawnSizes(), std::vector<float>{50});  // two canvas units to a pixel
  banner.transform().localScale = {0.5f, 0.5f, 1};
  EXPECT_EQ(drawnSizes(), std::vector<float>{25});
  EXPECT_EQ(label.currentLayout().pixelSize, 25);
  // Scale zero must produce no text command at all, rather than one with size 0.
  banner.transform().localScale = {0, 0, 1};
  EXPECT_TRUE(drawnSizes().empty());
}

// A camera at the origin looking along +z with the default 60 degree view: at depth 10
// one world unit covers 480 / (10 tan 30) pixels of the 960-pixel-high screen.
class WorldCanvasTest : public UiTest {
 protected:
  // The tests need a camera in the scene before they switch a canvas to a mode that projects
  // through it.
  void SetUp() override {
    SceneObject& o = scene().createObject("camera");
    o.setTag("MainCamera");
    camera = &o.addComponent<Camera>();
  }
  static constexpr float kPixelsPerUnitAt10 = 83.1384f;
  Camera* camera = nullptr;
};

TEST_F(WorldCanvasTest, WorldCanvasIsProjectedByTheCameraAndTakesClicks) {
  SceneObject& canvasObject = makeCanvas();
  Canvas& canvas = *canvasObject.getComponent<Canvas>();
  canvas.setRenderMode(Canvas::RenderMode::WorldSpace);
  canvasObject.getComponent<RectTransform>()->sizeDelta = {400, 300};
  canvasObject.transform().localPosition = {0, 0, 10};
  // At 0.01 the 400x300 canvas is 4 by 3 world units, and a button of 100 units is one world unit
  // wide, about 83 pixels at depth 10.
  canvasObject.transform().localScale = {0.01f, 0.01f, 1};
  UIButton& button = makeButton(canvasObject, {100, 100});
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  const RectTransform& r = *button.sceneObject().getComponent<RectTransform>();
  const float half = 0.5f * kPixelsPerUnitAt10;  // 100 units of 0.01 world units
  EXPECT_NEAR(r.screenMin().x, 270 - half, 0.05f);
  EXPECT_NEAR(r.screenMax().y, 480 + half, 0.05f);
  // The right edge is near x = 311.6, so the taps land 2 pixels inside and 2 pixels outside it,
  // and only the first may click.
  tap(270 + half - 2, 480);
  tap(270 + half + 2, 480);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WorldCanvasTest, ScreenCanvasSwitchedToWorldStaysPutUntilTheCameraMoves) {
  SceneObject& canvasObject = makeCanvas();
  Canvas& canvas = *canvasObject.getComponent<Canvas>();
  canvas.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  UIButton& button = makeButton(canvasObject, {100, 100}, {200, 300});
  const RectTransform& r = *button.sceneObject().getComponent<RectTransform>();
  const auto before = r.screenCorners();
  canvas.setRenderMode(Canvas::RenderMode::WorldSpace);
  // Switching the mode must place the canvas in the world so that it projects to the same pixels
  // as before, for all four corners.
  const auto frozen = r.screenCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(frozen[i].x, before[i].x, 0.05f);
    EXPECT_NEAR(frozen[i].y, before[i].y, 0.05f);
  }
  // The canvas now stays fixed in the world while the view rolls. The button's nearest corner is
  // about 146 pixels from the screen centre, so 5 degrees moves it by roughly 12.7 pixels, well
  // over the limit of 5.
  camera->transform().localEulerAngles = {0, 0, 5};
  EXPECT_GT((r.screenCorners()[0] - before[0]).magnitude(), 5);
  // The camera is still rolled here, so returning to the old corner shows that the canvas follows
  // the camera again.
  canvas.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  EXPECT_NEAR(r.screenCorners()[0].x, before[0].x, 0.01f);
}

}  // namespace
