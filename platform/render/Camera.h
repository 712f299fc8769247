#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"

class Scene;

// A view into the scene from the object's transform, looking along its local +z
// (left-handed, y up). Screen points are in pixels with the origin at the bottom-left
// of Screen's size; their z is the distance in front of the camera along its view axis.
// The camera draws nothing itself: the scene's RenderSystem draws for Camera::main().
class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees (perspective)
  float orthographicSize = 5;  // half the view height in world units (orthographic)
  float nearClipPlane = 0.3f;  // world units in front of the camera
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // First active, enabled camera tagged "MainCamera" in the engine's active scene,
  // else the first active, enabled camera there; nullptr when there is none.
  [[nodiscard]] static Camera* main();
  [[nodiscard]] static Camera* main(const Scene& scene);
  // Every active, enabled camera of the scene, in creation order.
  [[nodiscard]] static std::vector<Camera*> activeCameras(const Scene& scene);
  // The same into out (cleared first), for a caller that keeps the storage between frames.
  static void activeCameras(const Scene& scene, std::vector<Camera*>& out);

  [[nodiscard]] float aspect() const;
  [[nodiscard]] Matrix4 worldToCameraMatrix() const;
  [[nodiscard]] Matrix4 projectionMatrix() const;
  [[nodiscard]] Matrix4 viewProjection() const;

  // Pixels (bottom-left origin) and z = view depth in world units; a point behind the
  // camera gets a negative z and its x, y are not meaningful.
  [[nodiscard]] Vec3 worldToScreenPoint(Vec3 world) const;
  // Inverse of worldToScreenPoint: screen.z is the view depth of the wanted point.
  [[nodiscard]] Vec3 screenToWorldPoint(Vec3 screen) const;
  // From the near plane through the screen point (pixels), direction normalised.
  [[nodiscard]] Ray screenPointToRay(Vec2 screen) const;
  // World units covered by one pixel at the given view depth.
  [[nodiscard]] float worldUnitsPerPixel(float depth) const;
  // The same projection from and to camera space (x right, y up, z = depth).
  [[nodiscard]] Vec2 viewToScreenPoint(Vec3 view) const;
  [[nodiscard]] Vec3 screenToViewPoint(Vec3 screen) const;

  void awake() override;
  ~Camera() override;
};
