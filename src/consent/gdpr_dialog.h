#pragma once
// The consent dialog's pages and its dark backdrop. Both are driven through an
// animation controller: a page by "On" and "Off", the backdrop by "Running".
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
}

namespace consent {

// One page of the consent dialog.
class GDPRDialog : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;

  // Takes its own controller if none is set, hides itself and goes inactive.
  void Start() override;
  void Show();
  void Hide();
  void ResetAnimationParameters();
  // Shown, or on its way in: the page's buttons count.
  bool IsShown() const;
  std::string DumpState() const override;
};

// The dark backdrop behind the dialog.
class GDPRBlackArea : public eng::Component {
 public:
  static eng::Ref<eng::Animator> blackAreaAnimator;
  static void ResetClassState();

  void Awake() override;
  void OnEnable() override { Hide(); }
  void Show();
  void Hide();
};

}  // namespace consent
