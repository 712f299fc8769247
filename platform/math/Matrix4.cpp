/*
 * Builds, multiplies, inverts and takes apart transforms for column vectors: in a * b, b acts
 * first. The builders start from the identity that a new Matrix4 holds and write just the elements
 * that differ. Storage is m[column][row], so the translation sits in m[3].
 */
#include "platform/math/Matrix4.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Matrix4 Matrix4::translation(Vec3 t) {
  Matrix4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4 Matrix4::scaling(Vec3 s) {
  Matrix4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Matrix4 Matrix4::rotationEuler(Vec3 d) {
  const float cx = std::cos(d.x * kDegToRad), sx = std::sin(d.x * kDegToRad);
  const float cy = std::cos(d.y * kDegToRad), sy = std::sin(d.y * kDegToRad);
  const float cz = std::cos(d.z * kDegToRad), sz = std::sin(d.z * kDegToRad);
  Matrix4 rx, ry, rz;
  rx.m[1][1] = cx, rx.m[2][1] = -sx, rx.m[1][2] = sx, rx.m[2][2] = cx;
  ry.m[0][0] = cy, ry.m[2][0] = sy, ry.m[0][2] = -sy, ry.m[2][2] = cy;
  rz.m[0][0] = cz, rz.m[1][0] = -sz, rz.m[0][1] = sz, rz.m[1][1] = cz;
  // The rightmost factor acts first, and eulerAngles() depends on this order. With y = 90 alone,
  // +z turns to +x.
  return ry * rx * rz;
}

Matrix4 Matrix4::trs(Vec3 t, Vec3 e, Vec3 s) {
  return translation(t) * rotationEuler(e) * scaling(s);
}

// Left-handed view space (camera looks along +z), clip depth in -1..1.
Matrix4 Matrix4::perspective(float fovY, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovY * kDegToRad * 0.5f);
  Matrix4 r;
  r.m[0][0] = t / aspect;
  r.m[1][1] = t;
  // These two terms send z = n to -n and z = f to f, which the divide by w = z turns into -1 and
  // 1.
  r.m[2][2] = (f + n) / (f - n);
  r.m[3][2] = -2.0f * f * n / (f - n);
  r.m[2][3] = 1.0f;
  r.m[3][3] = 0.0f;
  return r;
}

Matrix4 Matrix4::orthographic(float halfHeight, float aspect, float n, float f) {
  Matrix4 r;
  r.m[0][0] = 1.0f / (halfHeight * aspect);
  r.m[1][1] = 1.0f / halfHeight;
  // With n = 1 and f = 11 the scale is 0.2 and the offset -1.2, so z = 1 gives -1 and z = 11 gives
  // 1.
  r.m[2][2] = 2.0f / (f - n);
  r.m[3][2] = -(f + n) / (f - n);
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  }
  return r;
}

// Takes w as 1 and does no perspective divide, so the result is complete for affine matrices only.
Vec3 Matrix4::transformPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vec3 Matrix4::transformVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::inverse() const {
  // Gauss-Jordan on a copy; matrices here are always invertible in practice.
  float a[4][8];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The work array is [row][column], hence the swapped indices here and when copying out.
      a[r][c] = m[c][r];
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  }
  for (int c = 0; c < 4; ++c) {
    // The largest remaining element becomes the pivot: a quarter turn about z has a zero at
    // m[0][0] yet inverts well.
    int pivot = c;
    for (int r = c + 1; r < 4; ++r) {
      if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
    }
    if (pivot != c) {
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    }
    const float d = a[c][c];
    // A singular matrix, such as one with a zero scale on an axis, yields the identity.
    if (std::abs(d) < 1e-20f) return Matrix4{};
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // Copied first, because the loop overwrites a[r][c].
      const float f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  Matrix4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out.m[c][r] = a[r][c + 4];
  }
  return out;
}

Vec3 Matrix4::eulerAngles() const {
  const Vec3 cx = column(0).normalized(), cy = column(1).normalized(), cz = column(2).normalized();
  // R = Ry * Rx * Rz: row 1 of column 2 is -sin(x).
  const float sx = -cz.y;
  // Rounding can push sx just past 1, where asin would return NaN.
  const float x = std::asin(sx < -1 ? -1 : sx > 1 ? 1 : sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(cz.x, cz.z);
    z = std::atan2(cx.y, cy.y);
  } else {
    // Near x = 90 or -90, y and z turn about the same axis, so y takes the whole turn: (90, 50,
    // 20) comes back as (90, 30, 0).
    y = std::atan2(-cx.z, cx.x);
    z = 0;
  }
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}
