/*
 * Maps between canvas units and screen pixels, and keeps the canvas registered with the renderer.
 * Outside world space the mapping is a scale plus an offset to the screen's middle; in world space
 * it goes through the main camera and a canvas matrix, which is either the object's transform or
 * one frozen when the canvas left camera mode. Both directions, the root frame and the pixel
 * density follow that same split, so a change to one must be matched in the others.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiKind.h"
#include "platform/ui/UiSystem.h"

namespace {
// Keeps every overlay canvas above every camera or world canvas in the render order.
constexpr int kOverlayBand = 1 << 20;

Vec2 screenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The overlay canvas has its origin in the middle of the screen.
Vec2 screenCentre() {
  return screenSize() * 0.5f;
}
}  // namespace

Canvas::Canvas() {
  setKind(UiKind::kCanvas);
}

void Canvas::awake() {
  // rootFrame() relies on this component being there.
  sceneObject().getOrAddComponent<RectTransform>();
  scene().system<UiSystem>().add(*this);
  scene().system<PointerRouter>();
  registerOverlay();
}

void Canvas::registerOverlay() {
  RenderSystem& render = scene().system<RenderSystem>();
  // The order is handed over as a value, so each change registers again; removing first leaves a
  // single entry.
  render.removeOverlays(*this);
  render.addOverlay(
      *this, [this](DrawList& out) { scene().system<UiSystem>().drawCanvas(*this, out); },
      drawOrder());
}

int Canvas::drawOrder() const {
  // Overlay order 2 becomes 1048578, while a camera canvas with order 5 stays at 5.
  return m_sortingOrder + (m_mode == RenderMode::ScreenSpaceOverlay ? kOverlayBand : 0);
}

void Canvas::setSortingOrder(int order) {
  noteShapeChange();  // the draw order, and with it the raycast order, changes
  m_sortingOrder = order;
  registerOverlay();
}

void Canvas::setRenderMode(RenderMode mode) {
  if (mode == m_mode) return;
  noteShapeChange();
  const bool wasCamera = m_mode == RenderMode::ScreenSpaceCamera;
  m_mode = mode;
  // Dropping the old freeze first means that, without a main camera, the canvas falls back to its
  // transform.
  m_frozen = false;
  if (mode == RenderMode::WorldSpace && wasCamera) freezeInWorld();
  registerOverlay();
}

void Canvas::freezeInWorld() {
  const Camera* cam = Camera::main(scene());
  if (!cam) return;
  // A plane facing the camera projects linearly, so mapping the canvas onto it keeps
  // every element exactly where the camera showed it.
  const float s = scaleFactor();
  // One canvas unit covers s pixels, so x and y become the world vectors of one unit along each
  // axis, and o the canvas origin.
  const Vec2 centre = screenCentre();
  const Vec3 o = cam->screenToWorldPoint({centre.x, centre.y, planeDistance});
  const Vec3 x = cam->screenToWorldPoint({centre.x + s, centre.y, planeDistance}) - o;
  const Vec3 y = cam->screenToWorldPoint({centre.x, centre.y + s, planeDistance}) - o;
  const Vec3 z = Vec3::cross(x, y).normalized();
  Matrix4 m;
  const Vec3 cols[4] = {x, y, z, o};
  for (int c = 0; c < 4; ++c) {
    m.m[c][0] = cols[c].x;
    m.m[c][1] = cols[c].y;
    m.m[c][2] = cols[c].z;
  }
  m_frozenWorld = m;
  // Kept because a later screen resize must not change the layout of a canvas fixed in the world.
  m_frozenSize = screenUnits();
  m_frozen = true;
}

float Canvas::scaleFactor() const {
  // Every corner of every element asks; the inputs change rarely.
  const ScaleKey key{Screen::width(), Screen::height(), referenceResolution, matchWidthOrHeight};
  if (key == m_scaleKey) return m_scale;
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) {
    throw std::invalid_argument("Canvas on \"" + sceneObject().name() +
                                "\": referenceResolution must be positive in both axes");
  }
  // Blending the logarithms treats the ratios evenly: an 800 by 600 reference on a 1600 by 600
  // screen gives lw = 1 and lh = 0, so a match of 0.5 yields about 1.41, while 0 yields 2 and 1
  // yields 1.
  const float lw = std::log2(static_cast<float>(key.width) / referenceResolution.x);
  const float lh = std::log2(static_cast<float>(key.height) / referenceResolution.y);
  m_scale = std::exp2(lw + (lh - lw) * matchWidthOrHeight);
  m_scaleKey = key;
  return m_scale;
}

Vec2 Canvas::screenUnits() const {
  const float s = scaleFactor();
  return screenSize() / s;
}

RectTransform::Frame Canvas::rootFrame() const {
  if (m_mode != RenderMode::WorldSpace) {
    const Vec2 size = screenUnits();
    return {{}, size * -0.5f, size};
  }
  if (m_frozen) return {{}, m_frozenSize * -0.5f, m_frozenSize};
  // The pivot sits at the origin: a 200 by 100 rect with pivot (0, 1) starts at (0, -100).
  const RectTransform& r = *sceneObject().getComponent<RectTransform>();
  return {{}, {-r.sizeDelta.x * r.pivot.x, -r.sizeDelta.y * r.pivot.y}, r.sizeDelta};
}

Matrix4 Canvas::worldFromCanvas() const {
  return m_frozen ? m_frozenWorld : transform().localToWorld();
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
  if (m_mode != RenderMode::WorldSpace) {
    return p * scaleFactor() + screenCentre();
  }
  const Camera* cam = Camera::main(scene());
  if (!cam) return {};
  return cam->worldToScreenPoint(worldFromCanvas().transformPoint(p)).xy();
}

bool Canvas::screenToCanvas(Vec2 screen, Vec2& out) const {
  if (m_mode != RenderMode::WorldSpace) {
    out = (screen - screenCentre()) / scaleFactor();
    return true;
  }
  // Casts a ray through the pixel onto the canvas plane; out is left untouched when there is no
  // camera or the ray misses.
  const Camera* cam = Camera::main(scene());
  if (!cam) return false;
  const Matrix4 m = worldFromCanvas();
  const Vec3 origin = m.transformPoint({});
  const Vec3 normal = Vec3::cross(m.transformVector({1, 0, 0}), m.transformVector({0, 1, 0}));
  const Ray ray = cam->screenPointToRay(screen);
  const auto t = ray.intersectPlane(normal, origin);
  if (!t) return false;
  out = m.inverse().transformPoint(ray.getPoint(*t)).xy();
  return true;
}

float Canvas::pixelsPerUnitAt(Vec2 p) const {
  if (m_mode != RenderMode::WorldSpace) return scaleFactor();
  // Perspective can make the density vary over a world canvas, so it is measured at p as the
  // screen length of one unit upward.
  return (canvasToScreen(p + Vec2{0, 1}) - canvasToScreen(p)).magnitude();
}
