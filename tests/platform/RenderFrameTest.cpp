/*
 * Checks rendering from scene to pixels, along with the meshes and textures it draws from. Most
 * tests build a small scene through the RenderTest fixture, then either step the world and probe
 * the offscreen frame, or call RenderSystem::collect and inspect the draw list without painting.
 * Pixel probes count y upwards and rely on the orthographic camera's scale of 10 pixels per unit,
 * with the world origin at pixel (100, 50). Textures live in a store shared between tests, so
 * tests release the ids they obtain.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureStore.h"
#include "tests/platform/RenderTest.h"

namespace {

TEST_F(RenderTest, OffscreenFrameShowsSpritesInDepthAndSortingOrder) {
  orthoCamera();
  OffscreenRenderer& out = offscreen();
  sprite("red", {-3, 0, 0}, {2, 2}, {1, 0, 0});
  sprite("green", {3, 0, 0}, {2, 2}, {0, 1, 0});
  sprite("blue, nearer, made later than the far yellow", {-3, 0, -1}, {1, 1}, {0, 0, 1});
  // Made after red and blue but farther away: painting in order of creation would cover them both.
  sprite("yellow, farther", {-3, 0, 1}, {6, 6}, {1, 1, 0});
  SpriteRenderer& top =
      sprite("white, same depth, higher order", {3, 0, 0}, {0.6f, 0.6f}, {1, 1, 1});
  top.sortingOrder = 1;
  sprite("grey, same depth, lower order", {3, 0, 0}, {1, 1}, {0.5f, 0.5f, 0.5f}).sortingOrder = -1;
  world.step();

  struct Probe {
    int x, y;
    Color expected;
  };
  // Red, 2 units wide at x -3, spans columns 60 to 80 and the nearer blue 65 to 75, so column 62
  // is red alone. Yellow reaches rows 20 to 80, so row 77 shows it above red's top at 60.
  const Probe probes[] = {
      {70, 50, {0, 0, 1}},     // blue in front of red
      {62, 50, {1, 0, 0}},     // red outside the blue
      {70, 77, {1, 1, 0}},     // yellow behind everything
      {130, 50, {1, 1, 1}},    // white on top of green at the same depth
      {122, 50, {0, 1, 0}},    // green over the lower-order grey
      {100, 90, kBackground},  // background
      {5, 5, kBackground},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
    expectColor(out.pixel(p.x, p.y), p.expected);
  }
}

// An object destroyed during a frame is not in that frame's picture: a block broken now is
// never drawn one last time.
TEST_F(RenderTest, AnObjectDestroyedDuringAFrameIsNotDrawnInIt) {
  orthoCamera();
  OffscreenRenderer& out = offscreen();
  SpriteRenderer& red = sprite("red", {0, 0, 0}, {2, 2}, {1, 0, 0});
  world.step();
  // Proves the sprite was visible first; otherwise the background check below would also pass for
  // one that never drew.
  expectColor(out.pixel(100, 50), {1, 0, 0});
  red.sceneObject().destroy();
  world.step();
  expectColor(out.pixel(100, 50), kBackground);
}

TEST_F(RenderTest, TexturesDrawUnfilteredWithTheBottomLeftTexelBottomLeft) {
  orthoCamera();
  OffscreenRenderer& out = offscreen();
  const Color bl{1, 0, 0}, br{0, 1, 0}, tl{0, 0, 1}, tr{1, 1, 1};
  // Texels are listed row by row from the bottom, left to right. A different colour in each
  // quadrant makes a flip on either axis show.
  const uint32_t tex = TextureStore::create("quadrants", 2, 2, {bl, br, tl, tr});
  sprite("textured", {0, 0, 0}, {4, 4}, Color::white()).texture = tex;
  world.step();
  expectColor(out.pixel(85, 35), bl);
  expectColor(out.pixel(115, 35), br);
  expectColor(out.pixel(85, 65), tl);
  expectColor(out.pixel(115, 65), tr);
  // Nearest sampling: every pixel of the sprite is exactly one of the texels, no blends.
  int blended = 0;
  // The sprite covers 80 to 120 by 30 to 70; the scan stays one pixel inside, so its outer edges
  // cannot count as blends.
  for (int y = 31; y < 69; ++y) {
    for (int x = 81; x < 119; ++x) {
      const Color p = out.pixel(x, y);
      blended += p != bl && p != br && p != tl && p != tr;
    }
  }
  EXPECT_EQ(blended, 0);
  TextureStore::release(tex);
}

TEST_F(RenderTest, TiltedPerspectiveBoxShowsItsFrontFaceAndHidesItsBack) {
  SceneObject& camObj = scene().createObject("Main Camera");
  camObj.transform().localPosition = {0, -1.03f, -7.03f};
  camObj.transform().localEulerAngles = {-10, 0, 0};
  camObj.addComponent<Camera>().backgroundColor = kBackground;
  OffscreenRenderer& out = offscreen();
  SceneObject& box = scene().createObject("box");
  MeshRenderer& mesh = box.addComponent<MeshRenderer>();
  mesh.mesh = Mesh::box({1, 1, 1}, {0, 0, 0});
  // Unlit, the vertex colours reach the frame unshaded, as the exact cyan probe below needs.
  mesh.lit = false;
  // Colour the far face; culled, it must never show through the near one.
  for (int i = 0; i < 4; ++i) mesh.mesh.colors[4 + i] = {1, 0, 1};
  // These four vertices form the near face at z -0.5, the one turned towards the camera at z
  // -7.03.
  for (int i = 0; i < 4; ++i) mesh.mesh.colors[i] = {0, 1, 1};
  world.step();
  Camera& cam = *Camera::main();
  // With a tilted perspective camera the face's centre has no round pixel position, so the camera
  // itself projects it to find the pixel to probe.
  const Vec3 c = cam.worldToScreenPoint({0, 0, -0.5f});
  expectColor(out.pixel(static_cast<int>(c.x), static_cast<int>(c.y)), {0, 1, 1});
  int magenta = 0;
  // The whole frame is scanned, since a back face drawn by mistake could show beside the front one
  // as well as through it.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Color p = out.pixel(x, y);
      magenta += p.r > 0.9f && p.b > 0.9f && p.g < 0.1f;
    }
  }
  EXPECT_EQ(magenta, 0);
}

TEST_F(RenderTest, TextLabelDrawsCentredOnItsWorldPosition) {
  orthoCamera();
  OffscreenRenderer& out = offscreen();
  SceneObject& o = scene().createObject("label");
  o.transform().localPosition = {4, 2, 0};  // pixel (140, 70)
  TextLabel3D& label = o.addComponent<TextLabel3D>();
  label.text = "88";
  label.size = 2;  // 20 pixels
  label.color = {1, 1, 1};
  world.step();
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Faint pixels at the glyph edges are skipped; those at least half bright in green count as
      // text.
      if (out.pixel(x, y).g < 0.5f) continue;
      // The box reaches 14 pixels sideways and 12 up or down from the label's centre, a little
      // more than half the 20-pixel text size vertically. Text anchored by a corner instead would
      // spill out of it.
      const bool near = std::abs(x - 140) <= 14 && std::abs(y - 70) <= 12;
      (near ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 30);
  EXPECT_EQ(outside, 0);
  const auto& cmds = out.lastDrawList().commands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Text);
  // The label's 2 world units become 20 pixels at 10 pixels per unit.
  EXPECT_NEAR(cmds[0].pixelSize, 20, 1e-3f);
}

TEST_F(RenderTest, ScreenshotHoldsTheFramePixels) {
  orthoCamera();
  OffscreenRenderer& out = offscreen();
  sprite("red", {-3, 0, 0}, {2, 2}, {1, 0, 0});
  world.step();
  const std::string path =
      (std::filesystem::temp_directory_path() / "brickwave-render-test.png").string();
  out.saveScreenshot(path);
  const uint32_t id = TextureStore::load(path);
  const Texture& shot = TextureStore::get(id);
  ASSERT_EQ(shot.width(), kWidth);
  ASSERT_EQ(shot.height(), kHeight);
  // One probe lies in the red sprite (columns 60 to 80, rows 40 to 60), the other on the
  // background. Both use getPixel's bottom-left origin, so a picture saved upside down would read
  // the wrong rows.
  for (const auto& [x, y] : {std::pair{70, 50}, std::pair{150, 20}}) {
    EXPECT_EQ(shot.getPixel(x, y), out.pixel(x, y));
  }
  TextureStore::release(id);
  std::filesystem::remove(path);
  EXPECT_THROW(out.saveScreenshot("/nonexistent-dir/shot.png"), std::runtime_error);
}

// A frame tall enough for bands is painted by the workers while the game goes on; whatever
// reads it back (a pixel, a screenshot) sees that frame whole, top band and bottom band alike.
TEST_F(RenderTest, ABandedFrameReadsBackWholeWhileTheNextIsCollected) {
  orthoCamera();
  auto renderer = std::make_unique<OffscreenRenderer>(kWidth, 8 * kHeight);
  OffscreenRenderer& out = *renderer;
  // The engine takes over the pointer but the renderer itself does not move, so the reference
  // `out` taken before stays usable.
  world.engine().setRenderer(std::move(renderer));
  SpriteRenderer& cover = sprite("cover", {0, 0, 0}, {100, 100}, {1, 0, 0});
  const Color colors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
  const std::string path =
      (std::filesystem::temp_directory_path() / "brickwave-banded-test.png").string();
  // Neighbouring colours in the list differ, so a band left over from the previous frame would
  // show the wrong colour.
  for (const Color& c : colors) {
    cover.color = c;
    world.step();
    out.saveScreenshot(path);
    const uint32_t id = TextureStore::load(path);
    const Texture& shot = TextureStore::get(id);
    // One row near the bottom, one in the middle and one near the top, so that separate parts of
    // the tall frame are compared.
    for (const int y : {1, 4 * kHeight, 8 * kHeight - 2}) {
      SCOPED_TRACE(testing::Message() << "row " << y);
      EXPECT_EQ(shot.getPixel(kWidth / 2, y), c);
      expectColor(out.pixel(kWidth / 2, y), c);
    }
    // The store returns the same id for a path already loaded, so the picture is released before
    // the next round writes to the same path.
    TextureStore::release(id);
    std::filesystem::remove(path);
  }
}

// A plain component to own overlay callbacks: whether they draw follows its object's active state
// and lifetime.
class Overlay : public Component {
 public:
  int drawn = 0;
};

TEST_F(RenderTest, OverlaysDrawAfterTheWorldInOrderWhileTheirOwnerIsActive) {
  orthoCamera();
  sprite("world", {0, 0, 0}, {1, 1}, {1, 0, 0});
  RenderSystem& rs = scene().system<RenderSystem>();
  SceneObject& uiObj = scene().createObject("ui");
  Overlay& late = uiObj.addComponent<Overlay>();
  Overlay& early = scene().createObject("ui2").addComponent<Overlay>();
  std::vector<std::string> order;
  // Registered first but with order 5, so it must still draw after the overlay given order 1.
  rs.addOverlay(
      late,
      [&](DrawList& d) {
        order.push_back("late");
        d.addText("late", {0, 0}, 10, Color::white());
      },
      5);
  rs.addOverlay(
      early,
      [&](DrawList& d) {
        order.push_back("early");
        d.addText("early", {0, 0}, 10, Color::white());
      },
      1);
  DrawList list;
  rs.collect(list);
  // One command for the world sprite and one for each overlay's text.
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_EQ(list.commands()[0].kind, DrawCommand::Kind::Triangles);
  EXPECT_EQ(list.commands()[1].text, "early");
  EXPECT_EQ(list.commands()[2].text, "late");

  uiObj.setActive(false);
  // The list is reused: the count falls from 3 to 2, so collect starts it afresh rather than
  // appending.
  rs.collect(list);
  EXPECT_EQ(list.commands().size(), 2u);
  scene().destroy(early.sceneObject());
  world.step();
  // Reactivating the owner brings its overlay back without registering it again, while the
  // destroyed owner's overlay stays gone: the world and "late" make 2.
  uiObj.setActive(true);
  rs.collect(list);
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.commands()[1].text, "late");
  // Removal works while the owner is still alive and active, leaving just the world sprite.
  rs.removeOverlays(late);
  rs.collect(list);
  EXPECT_EQ(list.commands().size(), 1u);
}

// Both sprites sit on the camera's axis, so only their depth can keep them out of the list.
TEST_F(RenderTest, ObjectsBehindTheCameraOrPastTheFarPlaneAreNotDrawn) {
  Camera& cam = orthoCamera();
  cam.farClipPlane = 50;
  sprite("behind", {0, 0, -20}, {1, 1}, {1, 0, 0});
  sprite("beyond", {0, 0, 100}, {1, 1}, {1, 0, 0});
  DrawList list;
  scene().system<RenderSystem>().collect(list);
  EXPECT_TRUE(list.commands().empty());
}

TEST_F(RenderTest, PerspectiveTriangleCrossingTheNearPlaneIsClipped) {
  SceneObject& camObj = scene().createObject("Main Camera");
  Camera& cam = camObj.addComponent<Camera>();
  cam.nearClipPlane = 1;
  // A floor quad running from behind the camera to far in front of it.
  SceneObject& floor = scene().createObject("floor");
  floor.transform().localPosition = {0, -1, 10};
  floor.transform().localEulerAngles = {90, 0, 0};
  // Turned flat, the 40-unit side runs along z from -10 to 30 around its centre at 10, with the
  // camera at the origin.
  floor.addComponent<SpriteRenderer>().size = {4, 40};
  DrawList list;
  scene().system<RenderSystem>().collect(list);
  ASSERT_EQ(list.commands().size(), 1u);
  // The floor lies below the eye, so all of it draws below the horizon; its nearest
  // visible edge is the cut at depth 1, 1 / tan(30 degrees) half-heights down.
  const float h = static_cast<float>(Screen::height());
  // Starts at the top of the screen, so an empty vertex list would fail the final check.
  float lowest = h;
  for (const DrawVertex& v : list.commands()[0].vertices) {
    // A corner at z -10 projected without clipping would change sign and land above the horizon.
    EXPECT_LT(v.position.y, h * 0.5f);
    lowest = std::min(lowest, v.position.y);
  }
  EXPECT_NEAR(lowest, h * 0.5f - h * 0.5f * std::sqrt(3.0f), 1.0f);
}

TEST_F(RenderTest, MalformedMeshIsReportedWithTheObjectName) {
  orthoCamera();
  SceneObject& o = scene().createObject("broken block");
  MeshRenderer& m = o.addComponent<MeshRenderer>();
  m.mesh = Mesh::box({1, 1, 1}, Color::white());
  // Three indices are added so the list still holds whole triangles; the fault is index 99, past
  // the box's vertices.
  m.mesh.triangles.push_back(99);
  m.mesh.triangles.push_back(0);
  m.mesh.triangles.push_back(1);
  DrawList list;
  try {
    scene().system<RenderSystem>().collect(list);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    // The message must carry both the object's name and the bad index, so the faulty mesh can be
    // found in a scene.
    EXPECT_NE(std::string(e.what()).find("broken block"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("99"), std::string::npos);
  }
  // Two sides cannot enclose a prism, so the builder itself refuses them.
  EXPECT_THROW((void)Mesh::prism(2, 1, 1, Color::white()), std::invalid_argument);
}

TEST(MeshTest, BuildersWindEveryFaceOutwards) {
  for (const Mesh& m : {Mesh::box({1, 2, 3}, Color::white()), Mesh::prism(3, 1, 1, Color::white()),
                        Mesh::prism(6, 0.5f, 2, Color::white())}) {
    // An empty string from validate means no fault was found.
    EXPECT_EQ(m.validate(), "");
    EXPECT_EQ(m.colors.size(), m.vertices.size());
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
      const Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                 c = m.vertices[m.triangles[t + 2]];
      const Vec3 n = Vec3::cross(b - a, c - a);
      // These shapes are convex and surround the origin, so the vector to a triangle's centre
      // points outwards, and a positive dot product means its normal does too. A triangle of no
      // area gives 0 and fails. A mesh built away from the origin would not suit this check.
      EXPECT_GT(Vec3::dot(n, (a + b + c) / 3), 0) << "triangle " << t / 3;
    }
  }
}

TEST(TextureTest, PixelsReadBackExactlyFromBottomLeft) {
  std::vector<Color> pixels;
  // Each pixel's red byte is its own index, so a pixel read from the wrong place gives itself
  // away.
  for (uint8_t i = 0; i < 6; ++i) {
    pixels.push_back(Color::fromBytes(i, static_cast<uint8_t>(100 + i),
                                      static_cast<uint8_t>(255 - i), i == 5 ? 1 : 255));
  }
  const uint32_t id = TextureStore::create("level", 3, 2, pixels);
  const Texture& t = TextureStore::get(id);
  EXPECT_EQ(t.getPixel(0, 0), Color::fromBytes(0, 100, 255, 255));
  // Column 2 of row 1 is index 1 * 3 + 2 = 5, giving bytes 5, 105, 250 and the near-clear alpha of
  // 1.
  EXPECT_EQ(t.getPixel(2, 1), Color::fromBytes(5, 105, 250, 1));
  // The top row is y 1, whose first pixel is index 3.
  EXPECT_EQ(t.rgba()[0], 3);  // stored top row first, as files hold it
  try {
    (void)t.getPixel(3, 0);
    FAIL() << "expected an error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("(3, 0)"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("level"), std::string::npos);
  }
  // Six pixels do not fit a 2 by 2 texture, which needs exactly four.
  EXPECT_THROW(TextureStore::create("short", 2, 2, pixels), std::invalid_argument);
  TextureStore::release(id);
  // After release, find reports the missing id with null instead of throwing.
  EXPECT_EQ(TextureStore::find(id), nullptr);
}

TEST(TextureTest, PngLoadsWithItsExactBytesOncePerPath) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "brickwave-texture-test.png").string();
  // 2x1 image, left pixel almost transparent: alpha 1/255 must survive.
  const unsigned char bytes[] = {10, 20, 30, 1, 200, 150, 100, 255};
  // The last argument is the row stride: 2 pixels of 4 bytes make 8. The call returns 0 on
  // failure, which would leave nothing to load.
  ASSERT_NE(stbi_write_png(path.c_str(), 2, 1, 4, bytes, 8), 0);
  const uint32_t id = TextureStore::load(path);
  EXPECT_EQ(TextureStore::load(path), id);
  const Texture& t = TextureStore::get(id);
  // Multiplying colour by alpha on the way in would lose this pixel: 10 * 1 / 255 rounds to 0.
  EXPECT_EQ(t.getPixel(0, 0), Color::fromBytes(10, 20, 30, 1));
  EXPECT_EQ(t.getPixel(1, 0), Color::fromBytes(200, 150, 100, 255));
  TextureStore::release(id);
  std::filesystem::remove(path);
  try {
    (void)TextureStore::load("/nonexistent/level.png");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    // The error names the path that could not be loaded.
    EXPECT_NE(std::string(e.what()).find("/nonexistent/level.png"), std::string::npos);
  }
}

}  // namespace
