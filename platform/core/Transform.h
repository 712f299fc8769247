#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"

class SceneObject;

// Position, Euler rotation (degrees) and scale relative to the parent, plus the
// parent link and the ordered children. World values are computed on demand.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : m_owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale{1, 1, 1};

  [[nodiscard]] SceneObject& sceneObject() const { return m_owner; }
  [[nodiscard]] Transform* parent() const { return m_parent; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] const std::vector<Transform*>& children() const { return m_children; }
  [[nodiscard]] int childCount() const { return static_cast<int>(m_children.size()); }
  [[nodiscard]] Transform* child(int index) const {
    return m_children.at(static_cast<size_t>(index));
  }
  // Direct child by name, or a path "a/b/c"; nullptr when absent.
  [[nodiscard]] Transform* find(std::string_view path) const;
  [[nodiscard]] int siblingIndex() const;
  void setSiblingIndex(int index);
  [[nodiscard]] bool isChildOf(const Transform& ancestor) const;

  [[nodiscard]] Matrix4 localMatrix() const;
  [[nodiscard]] Matrix4 localToWorld() const;
  [[nodiscard]] Matrix4 worldToLocal() const;
  [[nodiscard]] Vec3 position() const;
  void setPosition(Vec3 world);
  [[nodiscard]] Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 worldDegrees);
  [[nodiscard]] Vec3 lossyScale() const;
  [[nodiscard]] Vec3 transformPoint(Vec3 local) const {
    return localToWorld().transformPoint(local);
  }
  [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const {
    return worldToLocal().transformPoint(world);
  }
  void translate(Vec3 delta) { localPosition += delta; }
  void rotate(Vec3 eulerDelta) { localEulerAngles += eulerDelta; }

 private:
  friend class SceneObject;
  void detach();
  // localMatrix() without the copy.
  [[nodiscard]] const Matrix4& local() const;
  // worldToLocal() without the copies.
  [[nodiscard]] const Matrix4& inverseWorld() const;

  SceneObject& m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;

  // Memo of the last localMatrix() and of the last world matrix inverted by
  // worldToLocal(): the local fields are public, so each call compares its inputs
  // bit for bit and reuses the stored result only when they are the same, giving
  // exactly the matrix a fresh computation would (world bounds and parent chains ask
  // for the same unchanged matrices many times a frame).
  struct LocalKey {
    Vec3 position, euler, scale;
  };
  mutable LocalKey m_localKey{};
  mutable Matrix4 m_local;
  mutable Matrix4 m_rotation;       // of m_localKey.euler
  mutable Matrix4 m_rotationScale;  // m_rotation times the scaling of m_localKey.scale
  mutable bool m_localValid = false;
  mutable Matrix4 m_inverseOf;
  mutable Matrix4 m_inverse;
  mutable bool m_inverseValid = false;
};
