/*
 * Builds and combines rotations and matrices, projects view space to clip space and intersects
 * rays with planes. Rotations start as quaternions, from an axis or Euler angles, and Rotate and
 * TRS turn them into matrices. Products read right to left: in a * b, b acts on the vector first,
 * for quaternions and matrices alike. Normalized and Inverse fall back to the identity on
 * degenerate input, so the caller gets a usable value but no sign of the failure.
 */
#include "engine/core/math.h"

namespace eng {

// A quaternion holds half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071). A zero axis
// leaves x, y and z at 0, which turns no vector.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // Applied to a vector: z first, then x, then y.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

// Brings an angle into 0..360 with 360 left out: 370 gives 10 and -10 gives 350. fmod keeps the
// sign of its input, hence the added turn.
static float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0;  // keep tiny negatives from reading as 360
  return r;
}

Vec3 Quat::EulerAngles() const {
  // R = Ry * Rx * Rz. Row 1, column 2 of R is -sin(x).
  Quat q = Normalized();
  float sx = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push sx just past 1, where asin would give NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float ex, ey, ez;
  // In this branch cos(x) is above zero and cancels out of both atan2 calls. Within about 0.26
  // degrees of straight up or down their arguments get too close to 0 to tell y from z.
  if (std::fabs(sx) < 0.99999f) {
    ex = std::asin(sx);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // Gimbal lock: put all of the remaining turn into y.
    ex = sx > 0 ? kPi / 2 : -kPi / 2;
    // At x = 90 only y - z matters, at x = -90 only y + z: Euler(90, 50, 20) reads back as (90,
    // 30, 0), the same rotation.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds only at unit length; nothing is
// normalised here. For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0) and the result (1,
// 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign is dropped and the angle stays in 0..180. The cap
  // at 1 keeps rounding from giving acos a value it turns into NaN.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Mat4 Mat4::Identity() {
  Mat4 r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r = Identity();
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r = Identity();
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Mat4 Mat4::Rotate(const Quat& qin) {
  // The terms below assume unit length; without this the matrix would distort as well as turn.
  Quat q = qin.Normalized();
  Mat4 r = Identity();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = 1 - 2 * (yy + zz);
  r.m[0][1] = 2 * (xy + wz);
  r.m[0][2] = 2 * (xz - wy);
  r.m[1][0] = 2 * (xy - wz);
  r.m[1][1] = 1 - 2 * (xx + zz);
  r.m[1][2] = 2 * (yz + wx);
  r.m[2][0] = 2 * (xz + wy);
  r.m[2][1] = 2 * (yz - wx);
  r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::TRS(Vec3 t, const Quat& q, Vec3 s) {
  // Equals Translate(t) * Rotate(q) * Scale(s) without the full products: multiplying column c
  // stretches local axis c before the turn.
  Mat4 r = Rotate(q);
  for (int c = 0; c < 3; ++c) {
    float k = c == 0 ? s.x : (c == 1 ? s.y : s.z);
    for (int row = 0; row < 3; ++row) r.m[c][row] *= k;
  }
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
  // Maps view space to clip space with x, y in -1..1 and z in 0..1 (near..far).
  Mat4 o = Identity();
  // Each pair of limits must differ, or these divide by zero. With n = 1 and f = 11, z = 6 gives
  // 0.6 - 0.1 = 0.5.
  o.m[0][0] = 2.0f / (r - l);
  o.m[1][1] = 2.0f / (t - b);
  o.m[2][2] = 1.0f / (f - n);
  o.m[3][0] = -(r + l) / (r - l);
  o.m[3][1] = -(t + b) / (t - b);
  o.m[3][2] = -n / (f - n);
  return o;
}

Mat4 Mat4::Perspective(float fov, float aspect, float n, float f) {
  float ty = 1.0f / std::tan(fov * kDeg2Rad * 0.5f);
  // Starts from zeros, not the identity: m[3][3] must stay 0 so that clip w is exactly the view z.
  Mat4 p;
  p.m[0][0] = ty / aspect;
  p.m[1][1] = ty;
  // With n = 1 and f = 11, z = 11 gives 12.1 - 1.1 = 11, and the divide by w = 11 makes depth 1; z
  // = 1 gives 0.
  p.m[2][2] = f / (f - n);
  p.m[2][3] = 1.0f;
  p.m[3][2] = -n * f / (f - n);
  return p;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

// w = 1 lets the translation in. The resulting w is dropped without a divide, so a perspective
// matrix needs operator* instead.
Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const { return (*this * Vec4(p, 1)).xyz(); }
// w = 0 cancels the translation, since a direction has no position.
Vec3 Mat4::MultiplyVector(Vec3 v) const { return (*this * Vec4(v, 0)).xyz(); }

Mat4 Mat4::Inverse() const {
  // Cofactor expansion on the flattened column-major array.
  float a[16], inv[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) a[c * 4 + r] = m[c][r];
  // inv collects the cofactors already transposed, in the same c * 4 + r layout as a, still to be
  // divided by the determinant.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A scale of 0 on one axis, for example, makes det 0 and leaves nothing to invert.
  if (std::fabs(det) < 1e-20f) return Identity();
  det = 1.0f / det;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[c][row] = inv[c * 4 + row] * det;
  return r;
}

// Solves the plane equation for the distance along the ray. Default plane, ray from (0, 0, -10)
// along +z: denom = -1, num = -10, enter = 10. With the plane behind the origin it returns false,
// but enter keeps the negative distance.
bool Plane::Raycast(const Ray& ray, float& enter) const {
  float denom = Vec3::Dot(normal, ray.direction);
  float num = -Vec3::Dot(normal, ray.origin) - distance;
  // A parallel ray counts as a miss, even one lying in the plane.
  if (std::fabs(denom) < 1e-8f) {
    enter = 0;
    return false;
  }
  enter = num / denom;
  return enter > 0;
}

}  // namespace eng
