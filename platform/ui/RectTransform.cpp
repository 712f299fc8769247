/*
 * Works out where a UI rectangle lies from its anchors, pivot, offsets and transform, caching
 * nothing. A frame is built by climbing to the nearest ancestor rectangle, taking its frame first
 * and placing this one inside it, until the root canvas supplies the outermost. Screen queries go
 * through that canvas: forward for corners, backward through the inverse map for points. Each
 * query walks the ancestors again, so its cost grows with depth.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiKind.h"

namespace {
Vec2 scaled(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform::Affine RectTransform::Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool RectTransform::Affine::invertible() const {
  // For a rotationScale() map the determinant is the product of both scales: 0.001 by 0.001 gives
  // 1e-6 and passes, while a zero on either axis fails.
  return std::abs(a * d - b * c) >= 1e-12f;
}

RectTransform::Affine RectTransform::Affine::inverse() const {
  if (!invertible()) return {0, 0, 0, 0, 0, 0};
  const float det = a * d - b * c;
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The offset is the negated translation sent through the inverse linear part, so that applying
  // the map and then its inverse returns the starting point.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

RectTransform::Affine RectTransform::Affine::rotationScale(float degrees, Vec2 s) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  // Scales first, then turns counterclockwise: at 90 degrees and scale 1, (1, 0) goes to (0, 1).
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, 0, 0};
}

RectTransform::RectTransform() {
  setKind(UiKind::kRect);
}

void RectTransform::awake() {
  if (sceneObject().getComponent<RectTransform>() == this) return;
  throw std::logic_error("object \"" + sceneObject().name() +
                         "\" already has a RectTransform; add it before the UI components");
}

void RectTransform::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

RectTransform::Frame RectTransform::frameIn(const Frame& parent) const {
  const Vec2 lo = parent.min + scaled(anchorMin, parent.size);
  const Vec2 hi = parent.min + scaled(anchorMax, parent.size);
  // A parent spanning -50 to 50, anchors 0 and 1 and a sizeDelta of -20 give a size of 80. With a
  // centred pivot that covers -40 to 40; with pivot 0 the pivot sits at -50 and the rectangle
  // covers -50 to 30.
  const Vec2 size = hi - lo + sizeDelta;
  const Transform& t = transform();
  const Vec2 pivotAt = lo + scaled(hi - lo, pivot) + anchoredPosition + t.localPosition.xy();
  const Affine local =
      Affine::translation(pivotAt) * Affine::rotationScale(t.localEulerAngles.z, t.localScale.xy());
  return {parent.toCanvas * local, -scaled(size, pivot), size};
}

RectTransform::Frame RectTransform::frame() const {
  Canvas* root = canvas();
  if (!root) return frameIn({});
  // The root canvas's own anchors and offsets are not used here; rootFrame() decides its rectangle
  // and ends the recursion.
  if (&root->sceneObject() == &sceneObject()) return root->rootFrame();
  // The nearest ancestor with a rectangle is the parent rectangle; objects without
  // one in between pass their parent's rectangle through.
  for (SceneObject* p = sceneObject().parent(); p; p = p->parent()) {
    if (auto* r = UiKind::find<RectTransform>(*p, UiKind::kRect)) return frameIn(r->frame());
  }
  return frameIn(root->rootFrame());
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    // Keeps overwriting instead of stopping at the first match, which is what makes the outermost
    // canvas win.
    if (auto* c = UiKind::find<Canvas>(*o, UiKind::kCanvas)) found = c;
  }
  return found;
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  Canvas* root = canvas();
  if (!root) return {};
  const Frame f = frame();
  const Vec2 lo = f.min, hi = f.max();
  const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  std::array<Vec2, 4> out;
  // Each corner is mapped on its own because a turned rectangle is not axis-aligned on screen.
  for (size_t i = 0; i < 4; ++i) out[i] = root->canvasToScreen(f.toCanvas.apply(local[i]));
  return out;
}

Vec2 RectTransform::screenMin() const {
  const auto c = screenCorners();
  return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
}

Vec2 RectTransform::screenMax() const {
  const auto c = screenCorners();
  return {std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

bool RectTransform::screenToLocal(Vec2 screen, Vec2& local) const {
  Canvas* root = canvas();
  Vec2 onCanvas;
  if (!root || !root->screenToCanvas(screen, onCanvas)) return false;
  const Frame f = frame();
  // A rectangle scaled to nothing (a screen about to pop in) covers no point.
  if (!f.toCanvas.invertible()) return false;
  local = f.toCanvas.inverse().apply(onCanvas);
  return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
  Vec2 p;
  if (!screenToLocal(screen, p)) return false;
  const Frame f = frame();
  const Vec2 hi = f.max();
  // Compared in the rectangle's own space, so turned rectangles test exactly. Edges count as
  // inside, and a negative size contains nothing.
  return p.x >= f.min.x && p.x <= hi.x && p.y >= f.min.y && p.y <= hi.y;
}
