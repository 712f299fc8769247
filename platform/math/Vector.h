/*
 * Supplies the two- and three-component vector arithmetic that the matrix, ray, bounds and physics
 * code is built on. The plain operators return new values, and the compound assignments reuse
 * them, so a formula is written once. A Vec2 turns into a Vec3 by itself with z = 0, while the way
 * back needs xy(), which drops z.
 */
#pragma once
#include <cmath>

// Plain float vectors in world units; value types, freely copied.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  // Exact comparison per component: 0 equals -0, and a NaN makes a vector unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, which is enough for comparing lengths as long as the limit is squared
  // too.
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
  [[nodiscard]] Vec2 normalized() const {
    const float m = magnitude();
    // Shorter vectors come back as zero, not as a unit vector, which avoids dividing by zero;
    // callers must allow for a zero direction.
    return m > 1e-5f ? *this / m : Vec2{};
  }
  [[nodiscard]] static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float px, float py, float pz = 0) : x(px), y(py), z(pz) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's vectors
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] Vec3 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
  }
  [[nodiscard]] static constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Order matters: (1, 0, 0) cross (0, 1, 0) gives (0, 0, 1), and swapping the two gives (0, 0,
  // -1).
  [[nodiscard]] static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] static constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
};
