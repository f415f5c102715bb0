#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent.
// Rotation is kept as the Euler angles last set (so a 720 degree spin is kept
// while it runs) and as the quaternion they give.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return pos_; }
  void SetLocalPosition(Vec3 p);
  Vec3 position() const { return localToWorld().GetPosition(); }
  void SetPosition(Vec3 p);

  // Euler angles in 0..360.
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 e);
  // Angles exactly as last set (may be outside 0..360).
  Vec3 rawLocalEulerAngles() const { return euler_; }
  Quat localRotation() const { return rot_; }
  void SetLocalRotation(Quat q);
  Quat rotation() const;
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  Vec3 localScale() const { return scale_; }
  void SetLocalScale(Vec3 s);
  Vec3 lossyScale() const;

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorld().MultiplyPoint3x4(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().MultiplyPoint3x4(p); }

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

  void Translate(Vec3 d) { SetLocalPosition(pos_ + d); }
  void Rotate(Vec3 eulerDegrees);

  // Bumped on every change of this transform or an ancestor's; renderers use it to
  // skip work for still objects.
  uint64_t version() const;

 private:
  friend class GameObject;
  void MarkDirty();

  Transform* parent() const;

  GameObject* owner_;
  Vec3 pos_{};
  Vec3 euler_{};
  Quat rot_{};
  Vec3 scale_{1, 1, 1};
  mutable Mat4 world_ = Mat4::Identity();
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 1;
};

}  // namespace eng
