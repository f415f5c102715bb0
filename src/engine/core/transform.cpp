/*
 * Keeps each object's pose relative to its parent and derives world values by walking up the
 * parent chain. Setters store the local value and call MarkDirty, which runs down through the
 * children; localToWorld then rebuilds a matrix only when it is next asked for. World setters
 * convert into the parent's space and go through the local ones.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

// The walk does not stop at a child that is already dirty, since its version must still rise for
// whoever compares it.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  for (auto& c : owner_->children()) c->transform().MarkDirty();
}

// Setting what is already there changes nothing: renderers keep their cached
// geometry while scripts re-apply a resting pose every frame.
void Transform::SetLocalPosition(Vec3 p) {
  if (p == pos_) return;
  pos_ = p;
  MarkDirty();
}

void Transform::SetPosition(Vec3 p) {
  Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

static float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must read as 0. Otherwise -90
  // gives 270 and 720 gives 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Transform::localEulerAngles() const { return {Wrap360(euler_.x), Wrap360(euler_.y), Wrap360(euler_.z)}; }

void Transform::SetLocalEulerAngles(Vec3 e) {
  if (e == euler_) return;
  euler_ = e;
  rot_ = Quat::Euler(e);
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  // Normalized so that repeated Rotate calls do not let rounding errors build up in the length.
  rot_ = q.Normalized();
  euler_ = rot_.EulerAngles();
  MarkDirty();
}

Quat Transform::rotation() const {
  Transform* par = parent();
  return par ? par->rotation() * rot_ : rot_;
}

void Transform::SetRotation(Quat q) {
  Transform* par = parent();
  SetLocalRotation(par ? par->rotation().Inverse() * q : q);
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == scale_) return;
  scale_ = s;
  MarkDirty();
}

Vec3 Transform::lossyScale() const {
  Transform* par = parent();
  return par ? Vec3::Scale(par->lossyScale(), scale_) : scale_;
}

void Transform::Rotate(Vec3 e) { SetLocalRotation(rot_ * Quat::Euler(e)); }

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(pos_, rot_, scale_);
    Transform* par = parent();
    // The parent brings its own matrix up to date first, so a whole dirty chain is rebuilt from
    // the root down.
    world_ = par ? par->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

uint64_t Transform::version() const { return version_; }

}  // namespace eng
