#include "engine/physics/box_collider.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

constexpr float kEps = 1e-6f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float At(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

float Det3(const Mat4& m) {
  Vec3 c0{m.m[0][0], m.m[0][1], m.m[0][2]};
  Vec3 c1{m.m[1][0], m.m[1][1], m.m[1][2]};
  Vec3 c2{m.m[2][0], m.m[2][1], m.m[2][2]};
  return Vec3::Dot(c0, Vec3::Cross(c1, c2));
}

}  // namespace

// ---------------------------------------------------------------- box

Bounds BoxCollider::bounds() const {
  const Mat4& w = transform().localToWorld();
  Vec3 h = Abs(size) * 0.5f;
  Bounds b(w.MultiplyPoint3x4(center), Vec3{});
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    b.Encapsulate(w.MultiplyPoint3x4(center + corner));
  }
  return b;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // Slab test in the box's local space: the world ray maps to a local ray with the
  // same parameter, so local entry parameters are world distances.
  const Mat4& w = transform().localToWorld();
  if (std::fabs(Det3(w)) < 1e-12f) return false;  // squashed flat by a zero scale
  Mat4 inv = w.Inverse();
  Vec3 o = inv.MultiplyPoint3x4(ray.origin);
  Vec3 d = inv.MultiplyVector(ray.direction);
  Vec3 h = Abs(size) * 0.5f;
  Vec3 lo = center - h, hi = center + h;

  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    float oi = At(o, i), di = At(d, i), l = At(lo, i), u = At(hi, i);
    if (std::fabs(di) < 1e-12f) {
      if (oi < l || oi > u) return false;
      continue;
    }
    float t1 = (l - oi) / di, t2 = (u - oi) / di;
    float nearT = std::min(t1, t2), farT = std::max(t1, t2);
    if (nearT > enter) {
      enter = nearT;
      axis = i;
      sign = di > 0 ? -1.0f : 1.0f;
    }
    exit = std::min(exit, farT);
  }
  // No entry axis means the origin sits inside a slab on every axis.
  if (axis < 0 || enter > exit || enter < 0 || enter > maxDistance) return false;

  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  // Face normals go through the inverse transpose.
  hit.normal = (Vec3{inv.m[0][axis], inv.m[1][axis], inv.m[2][axis]} * sign).Normalized();
  hit.collider = const_cast<BoxCollider*>(this);
  hit.gameObject = gameObject();
  return true;
}

// ---------------------------------------------------------------- rectangle

Bounds BoxCollider2D::bounds() const {
  const Mat4& w = transform().localToWorld();
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  Bounds b(w.MultiplyPoint3x4(Vec3{offset.x, offset.y, 0}), Vec3{});
  for (int i = 0; i < 4; ++i)
    b.Encapsulate(w.MultiplyPoint3x4({offset.x + (i & 1 ? h.x : -h.x), offset.y + (i & 2 ? h.y : -h.y), 0}));
  return b;
}

bool BoxCollider2D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // The rectangle as a world parallelogram: corner p0 and edges u, v. Works in
  // world space so that an object's z scale does not matter.
  const Mat4& w = transform().localToWorld();
  Vec3 p0 = w.MultiplyPoint3x4({offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, 0});
  Vec3 u = w.MultiplyVector({size.x, 0, 0});
  Vec3 v = w.MultiplyVector({0, size.y, 0});
  Vec3 n = Vec3::Cross(u, v);
  float nLen = n.Length();
  if (nLen < 1e-12f) return false;
  n = n / nLen;
  float denom = Vec3::Dot(ray.direction, n);
  if (std::fabs(denom) < 1e-9f) return false;  // edge-on
  float t = Vec3::Dot(p0 - ray.origin, n) / denom;
  // A ray starting on the rectangle starts inside it.
  if (!(t > 0) || t > maxDistance) return false;

  Vec3 q = ray.GetPoint(t) - p0;
  float uu = Vec3::Dot(u, u), uv = Vec3::Dot(u, v), vv = Vec3::Dot(v, v);
  float qu = Vec3::Dot(q, u), qv = Vec3::Dot(q, v);
  float den = uu * vv - uv * uv;
  if (std::fabs(den) < 1e-20f) return false;
  float a = (vv * qu - uv * qv) / den;
  float b = (uu * qv - uv * qu) / den;
  if (a < -kEps || a > 1 + kEps || b < -kEps || b > 1 + kEps) return false;

  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = denom < 0 ? n : -n;
  hit.collider = const_cast<BoxCollider2D*>(this);
  hit.gameObject = gameObject();
  return true;
}

}  // namespace eng
