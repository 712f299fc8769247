/*
 * Converts points between world space, camera space and screen pixels, and keeps a list of the
 * cameras that have woken. awake() adds a camera and the destructor takes it out, so the lookups
 * by scene never meet a dead pointer. World conversions go through worldToCameraMatrix() or its
 * inverse, then through a pair of functions that map camera space to pixels and back using the
 * view's half height and half width at a given depth.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace {
// Cameras in the order they woke; few enough that a linear walk beats a scene search.
std::vector<Camera*>& registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

float tanHalfFov(float fovDegrees) {
  // Dividing by 360 halves the angle and turns it into radians at once: 60 degrees gives tan 30,
  // about 0.577.
  return std::tan(fovDegrees * std::numbers::pi_v<float> / 360.0f);
}
}  // namespace

void Camera::awake() {
  registry().push_back(this);
}

Camera::~Camera() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
  if (!Engine::exists() || !Engine::current().hasActiveScene()) return nullptr;
  return main(Engine::current().scene());
}

Camera* Camera::main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* c : registry()) {
    // The list holds the cameras of all scenes together, so each lookup has to filter by scene.
    if (&c->scene() != &scene || !c->isActiveAndEnabled()) continue;
    if (c->sceneObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::activeCameras(const Scene& scene) {
  std::vector<Camera*> out;
  activeCameras(scene, out);
  return out;
}

void Camera::activeCameras(const Scene& scene, std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : registry()) {
    if (&c->scene() == &scene && c->isActiveAndEnabled()) out.push_back(c);
  }
}

float Camera::aspect() const {
  return Screen::aspect();
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Scale on the camera object must not squash the view: keep rotation and position only.
  const Matrix4 world = transform().localToWorld();
  const Vec3 axes[3] = {world.column(0).normalized(), world.column(1).normalized(),
                        world.column(2).normalized()};
  const Vec3 origin = world.column(3);
  Matrix4 view;
  // Inverts the rotation by transposing it: the camera's axes become the rows, m being indexed by
  // column first. The last column moves the camera to the origin; an unrotated camera at z -10
  // sees the world's origin at depth 10.
  for (int row = 0; row < 3; ++row) {
    view.m[0][row] = axes[row].x;
    view.m[1][row] = axes[row].y;
    view.m[2][row] = axes[row].z;
    view.m[3][row] = -Vec3::dot(axes[row], origin);
  }
  return view;
}

Matrix4 Camera::projectionMatrix() const {
  return orthographic
             ? Matrix4::orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
             : Matrix4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4 Camera::viewProjection() const {
  return projectionMatrix() * worldToCameraMatrix();
}

Vec2 Camera::viewToScreenPoint(Vec3 v) const {
  // A perspective view widens with depth, an orthographic one does not. At 60 degrees and depth 10
  // the half height is about 5.77, so y 5.77 lands on the top edge and y 0 at mid-screen. Depth 0
  // in perspective would divide by zero.
  const float halfHeight = orthographic ? orthographicSize : v.z * tanHalfFov(fieldOfView);
  const float halfWidth = halfHeight * aspect();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {(v.x / halfWidth + 1.0f) * 0.5f * w, (v.y / halfHeight + 1.0f) * 0.5f * h};
}

Vec3 Camera::screenToViewPoint(Vec3 s) const {
  // Must mirror viewToScreenPoint() term by term, or the round trip drifts. In perspective, depth
  // 0 collapses all screen points onto the camera's position.
  const float halfHeight = orthographic ? orthographicSize : s.z * tanHalfFov(fieldOfView);
  const float halfWidth = halfHeight * aspect();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {(s.x / w * 2.0f - 1.0f) * halfWidth, (s.y / h * 2.0f - 1.0f) * halfHeight, s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec3 v = worldToCameraMatrix().transformPoint(world);
  const Vec2 s = viewToScreenPoint(v);
  return {s.x, s.y, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  return worldToCameraMatrix().inverse().transformPoint(screenToViewPoint(screen));
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  const Matrix4 toWorld = worldToCameraMatrix().inverse();
  const Vec3 nearPoint =
      toWorld.transformPoint(screenToViewPoint({screen.x, screen.y, nearClipPlane}));
  // Orthographic rays are parallel, all along the camera's forward axis. Perspective rays fan out
  // from the camera's position, column 3 of the inverse view, so the near plane must not be at 0
  // or the direction would have no length.
  if (orthographic) return {nearPoint, toWorld.transformVector({0, 0, 1}).normalized()};
  return {nearPoint, (nearPoint - toWorld.column(3)).normalized()};
}

float Camera::worldUnitsPerPixel(float depth) const {
  const float halfHeight = orthographic ? orthographicSize : depth * tanHalfFov(fieldOfView);
  // The full view height is shared among the screen's rows: orthographic size 5 on 600 rows gives
  // 10 / 600 units a pixel, whatever the depth.
  return 2.0f * halfHeight / static_cast<float>(Screen::height());
}
