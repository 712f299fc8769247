#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/math/Vector.h"

// Column-major 4x4 affine/projective matrix; m[col][row].
struct Matrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  [[nodiscard]] static Matrix4 identity() { return {}; }
  [[nodiscard]] static Matrix4 translation(Vec3 t);
  [[nodiscard]] static Matrix4 scaling(Vec3 s);
  // Euler angles in degrees, applied z, then x, then y (the engine's convention).
  [[nodiscard]] static Matrix4 rotationEuler(Vec3 degrees);
  [[nodiscard]] static Matrix4 trs(Vec3 t, Vec3 eulerDegrees, Vec3 s);
  [[nodiscard]] static Matrix4 perspective(float fovYDegrees, float aspect, float zNear,
                                           float zFar);
  [[nodiscard]] static Matrix4 orthographic(float halfHeight, float aspect, float zNear,
                                            float zFar);

  [[nodiscard]] Matrix4 operator*(const Matrix4& o) const;
  [[nodiscard]] Vec3 transformPoint(Vec3 p) const;
  [[nodiscard]] Vec3 transformVector(Vec3 v) const;
  [[nodiscard]] Matrix4 inverse() const;
  [[nodiscard]] Vec3 column(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
  // Euler angles (degrees) of the rotation part, scale removed.
  [[nodiscard]] Vec3 eulerAngles() const;
  // Bit for bit, as memo keys compare: -0 is not 0 and a NaN matches its own bits. Inline
  // and branch-free, unlike a call to memcmp.
  [[nodiscard]] bool sameBits(const Matrix4& o) const {
    const auto a = std::bit_cast<std::array<std::uint32_t, 16>>(m);
    const auto b = std::bit_cast<std::array<std::uint32_t, 16>>(o.m);
    std::uint32_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= a[i] ^ b[i];
    return diff == 0;
  }
};
