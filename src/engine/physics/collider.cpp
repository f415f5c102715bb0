#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace eng {

void Collider::OnEnable() {
  listedIn_ = &engine().physics();
  listedIn_->Add(this);
}

void Collider::OnDisable() {
  // The physics it joined, even if another engine has become current since.
  if (listedIn_) listedIn_->Remove(this);
  listedIn_ = nullptr;
}

}  // namespace eng
