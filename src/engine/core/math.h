/*
 * Defines the value types in which positions, colours, rotations, transforms and simple shapes are
 * passed around. Vec3 is the hub: Quat and Mat4 transform it, Ray and Plane normalise the
 * directions given to their constructors, and Bounds keeps a box as two of them. The types share
 * no state and copy freely. Where a type has ==, it compares exactly, with no tolerance for
 * rounding.
 */
#pragma once
// Small vector maths for the engine: left-handed, y up, the camera looks along +z.
// Euler angles are degrees, applied z, then x, then y.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected, landing at z = 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrLength() const { return x * x + y * y + z * z; }
  // Gives the zero vector, not NaN, for a length of 1e-12 or less, so the result is not certain to
  // have length 1.
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping a and b flips the sign: Cross(Right(), Up()) is (0, 0, 1), the way
  // the camera looks.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is not clamped: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
  // 2, 0).
  static Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w decides how a Mat4 treats v: 1 for a point, which translation moves, 0 for a direction,
  // which it doesn't.
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vec3 xyz() const { return {x, y, z}; }
  constexpr bool operator==(const Vec4&) const = default;
};

struct Color {
  // Opaque white is the neutral value for operator*, so a default colour used as a tint changes
  // nothing.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Mixes alpha like the other channels and does not weight them by it: halfway from White() to
  // Clear() is 0.5 in all four.
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

struct Quat {
  // Starts as the identity rotation. Inverse and operator*(Vec3) count on unit length without
  // checking it, so long chains of products need Normalized to remove rounding drift.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // z, then x, then y (the engine's Euler convention).
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  // Angles in 0..360 that reproduce this rotation with Euler().
  Vec3 EulerAngles() const;
  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
  // The conjugate, which is the true inverse only at unit length: for a quaternion of length 2, q
  // * q.Inverse() has w = 4, not 1.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(const Quat& a, const Quat& b);
};

// Column-major 4x4 matrix; m[col][row].
struct Mat4 {
  // All zeros by default, not the identity. Perspective relies on this for the elements it leaves
  // unset.
  std::array<std::array<float, 4>, 4> m{};
  static Mat4 Identity();
  static Mat4 Translate(Vec3 t);
  static Mat4 Scale(Vec3 s);
  static Mat4 Rotate(const Quat& q);
  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
  static Mat4 Ortho(float left, float right, float bottom, float top, float near, float far);
  // Left-handed perspective: view space looks along +z.
  static Mat4 Perspective(float fovYDegrees, float aspect, float near, float far);
  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 MultiplyPoint3x4(Vec3 p) const;  // affine
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
  // Reads column 3, where Translate and TRS put the translation.
  Vec3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Low edges are inside and high edges outside: with x = 0 and width = 10, 0 is in and 10 is out,
  // so two rects side by side don't both claim their shared edge. A zero or negative size contains
  // nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // normalised
  // Leaves direction at zero, which Plane::Raycast reports as a miss.
  Ray() = default;
  // Unit length makes the distance in GetPoint, and the enter that Plane::Raycast gives, true
  // lengths: direction (0, 0, 5) is stored as (0, 0, 1). Code that assigns direction itself must
  // keep this.
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vec3 normal{0, 0, -1};
  float distance = 0;  // dot(normal, p) + distance = 0 on the plane
  Plane() = default;
  // distance reads the member normal, already normalised because it is declared first; keep the
  // fields in that order. n = (0, 2, 0) through (5, 3, 0) gives normal (0, 1, 0) and distance -3.
  Plane(Vec3 n, Vec3 point) : normal(n.Normalized()), distance(-Vec3::Dot(normal, point)) {}
  bool Raycast(const Ray& ray, float& enter) const;
};

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half size
  Bounds() = default;
  // Takes the full size but stores half: a size of 4 becomes extents of 2.
  Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  // Needs mn <= mx on each axis; swapped corners give negative extents and put min() above max().
  void SetMinMax(Vec3 mn, Vec3 mx) {
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
  }
  // A default Bounds is the single point (0, 0, 0), which stays inside as it grows: adding (4, 0,
  // 0) gives center x = 2 and extents x = 2. To fit a set of points, start from the first one with
  // zero size.
  void Encapsulate(Vec3 p) { SetMinMax(Vec3::Min(min(), p), Vec3::Max(max(), p)); }
};

namespace mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is free to overshoot; Lerp(0, 10, Clamp01(1.5)) stops at 10.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace mathf

}  // namespace eng
