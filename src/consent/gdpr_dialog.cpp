/*
 * Turns show and hide calls into animation parameters for the pages and the backdrop. A page is
 * activated before its animator gets On; Hide leaves it active so the way out can play, and
 * IsShown reads the same parameters back. The backdrop's animator is static, so every
 * GDPRBlackArea drives the first one found.
 */
#include "consent/gdpr_dialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/animator.h"

namespace consent {

eng::Ref<eng::Animator> GDPRBlackArea::blackAreaAnimator;

void GDPRBlackArea::ResetClassState() { blackAreaAnimator = {}; }

void GDPRDialog::Start() {
  if (!animator) animator = gameObject()->GetComponent<eng::Animator>();
  Hide();
  gameObject()->SetActive(false);
}

void GDPRDialog::Show() {
  gameObject()->SetActive(true);
  if (!animator) return;
  // An Off left over from Hide would keep IsShown false once the page has settled in "Shown".
  animator->SetBool("Off", false);
  animator->SetTrigger("On");
}

void GDPRDialog::Hide() {
  if (!animator) return;
  animator->SetBool("On", false);
  animator->SetBool("Off", true);
  animator->SetTrigger("Off");
}

void GDPRDialog::ResetAnimationParameters() {
  if (!animator) return;
  animator->SetBool("On", false);
  animator->SetBool("Off", false);
}

bool GDPRDialog::IsShown() const {
  if (!gameObject()->activeInHierarchy() || !animator) return false;
  // A pending "On" counts: the page appears on this frame's animation step.
  return animator->GetBool("On") || (animator->state == "Shown" && !animator->GetBool("Off"));
}

std::string GDPRDialog::DumpState() const { return nlohmann::json{{"shown", IsShown()}}.dump(); }

void GDPRBlackArea::Awake() {
  if (!blackAreaAnimator) blackAreaAnimator = gameObject()->GetComponent<eng::Animator>();
}

void GDPRBlackArea::Show() {
  if (blackAreaAnimator) blackAreaAnimator->SetTrigger("Running");
}

void GDPRBlackArea::Hide() {
  if (blackAreaAnimator) blackAreaAnimator->SetBool("Running", false);
}

}  // namespace consent
