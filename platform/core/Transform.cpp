#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/SceneObject.h"

void Transform::detach() {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_parent = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent || parent == this || (parent && parent->isChildOf(*this))) return;
  // An object just made, with nothing on it or under it yet, changes no cached shape.
  if (!m_children.empty() || !m_owner.components().empty()) Object::noteShapeChange();
  const Vec3 pos = position();
  const Vec3 rot = eulerAngles();
  const Vec3 scale = lossyScale();
  const bool wasActive = m_owner.activeInHierarchy();
  detach();
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  m_owner.refreshHierarchyState();
  if (worldPositionStays) {
    setPosition(pos);
    setEulerAngles(rot);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                  ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  m_owner.hierarchyActivationChanged(wasActive);
}

Transform* Transform::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : m_children) {
    if (c->m_owner.name() != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* t = c->find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

int Transform::siblingIndex() const {
  if (!m_parent) return 0;
  const auto& s = m_parent->m_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!m_parent) return;
  Object::noteShapeChange();
  auto& s = m_parent->m_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = m_parent; p; p = p->m_parent) {
    if (p == &ancestor) return true;
  }
  return false;
}

const Matrix4& Transform::local() const {
  // Compared in place: no copy of the fields into a key first.
  const bool same = m_localValid &&
                    std::memcmp(&localPosition, &m_localKey.position, sizeof(Vec3)) == 0 &&
                    std::memcmp(&localEulerAngles, &m_localKey.euler, sizeof(Vec3)) == 0 &&
                    std::memcmp(&localScale, &m_localKey.scale, sizeof(Vec3)) == 0;
  if (!same) {
    const LocalKey key{localPosition, localEulerAngles, localScale};
    // Matrix4::trs with rotation and scale kept: a moving object seldom turns or grows, and
    // the rotation costs six sines and cosines and two products. T * (R * S) is bit for bit
    // (T * R) * S: with T a translation and S a scaling every element is one product plus
    // zeros.
    const bool sameEuler =
        m_localValid && std::memcmp(&key.euler, &m_localKey.euler, sizeof key.euler) == 0;
    if (!sameEuler) m_rotation = Matrix4::rotationEuler(localEulerAngles);
    if (!sameEuler || std::memcmp(&key.scale, &m_localKey.scale, sizeof key.scale) != 0)
      m_rotationScale = m_rotation * Matrix4::scaling(localScale);
    m_local = Matrix4::translation(localPosition) * m_rotationScale;
    m_localKey = key;
    m_localValid = true;
  }
  return m_local;
}

Matrix4 Transform::localMatrix() const {
  return local();
}

Matrix4 Transform::localToWorld() const {
  Matrix4 m = local();
  for (const Transform* p = m_parent; p; p = p->m_parent) m = p->local() * m;
  return m;
}

Matrix4 Transform::worldToLocal() const {
  return inverseWorld();
}

const Matrix4& Transform::inverseWorld() const {
  const auto refresh = [this](const Matrix4& world) {
    if (!m_inverseValid || !world.sameBits(m_inverseOf)) {
      m_inverse = world.inverse();
      m_inverseOf = world;
      m_inverseValid = true;
    }
  };
  if (m_parent) {
    refresh(localToWorld());
  } else {
    refresh(local());
  }
  return m_inverse;
}

Vec3 Transform::position() const {
  if (!m_parent) return localPosition;
  // Under a root (the common case: a block in its grid) the parent's world matrix is its
  // local one; no copy needed.
  if (!m_parent->m_parent) return m_parent->local().transformPoint(localPosition);
  return m_parent->localToWorld().transformPoint(localPosition);
}

void Transform::setPosition(Vec3 world) {
  localPosition = m_parent ? m_parent->inverseWorld().transformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
  return m_parent ? localToWorld().eulerAngles() : localEulerAngles;
}

void Transform::setEulerAngles(Vec3 world) {
  if (!m_parent) {
    localEulerAngles = world;
    return;
  }
  const Matrix4 parentRot = Matrix4::rotationEuler(m_parent->eulerAngles());
  const Matrix4 local = parentRot.inverse() * Matrix4::rotationEuler(world);
  localEulerAngles = local.eulerAngles();
}

Vec3 Transform::lossyScale() const {
  // Product of the local scales up the chain: keeps signs, ignores skew.
  Vec3 s = localScale;
  for (const Transform* p = m_parent; p; p = p->m_parent) s = Vec3::scale(s, p->localScale);
  return s;
}
