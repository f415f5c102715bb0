/*
 * Hands the engine one reset function per class with static consent state; a class missing here
 * would keep its old values.
 */
#include "consent/class_resets.h"

#include "consent/gdpr_dialog.h"
#include "consent/gdpr_dialog_controller.h"
#include "consent/policy_link.h"
#include "engine/core/engine.h"

namespace consent {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&GDPRDialogController::ResetClassState);
  engine.AddClassReset(&GDPRBlackArea::ResetClassState);
  engine.AddClassReset(&PolicyLink::ResetClassState);
}

}  // namespace consent
