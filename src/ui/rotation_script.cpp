/*
 * Applies one fixed rotation step per FixedUpdate through a transform pointer cached in Awake.
 */
#include "ui/rotation_script.h"

#include "engine/core/transform.h"

namespace ui {

void RotationScript::Awake() { myTransform = &transform(); }

void RotationScript::FixedUpdate() {
  if (rotate && myTransform) myTransform->Rotate(speed);
}

}  // namespace ui
