#pragma once
// The base of every dialog: an object that stays in the screen hidden (inactive,
// renderers off) and pops in over it. While one is shown, the class-wide pair
// isDialogVisible / currentlyVisibleDialog says so; the focus system, the planes
// and the board's keyboard control ignore input that is not the dialog's.
// Hiding releases input at once, before the dialog has shrunk away. Dialogs can
// stand over one another (the consent dialog over the pause menu): the record
// counts every shown dialog and names the one shown last, so hiding one leaves
// the others' record standing. The pair lives in ui (ui/visible_dialog.h), where
// the input code that reads it can see it.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "screens/screen_controller.h"
#include "ui/visible_dialog.h"

namespace eng {
class GameObject;
}

namespace screens {

class GenericDialogController : public ScreenController, public ui::VisibleDialog {
 public:
  static constexpr float kPopInSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.25f;
  static constexpr float kHideDelaySeconds = 0.5f;

  // ---- class-level: isDialogVisible and currentlyVisibleDialog (ui::VisibleDialog) ----
  static void ResetClassState();
  // The visible dialog (the one shown last), if any.
  static GenericDialogController* CurrentlyVisible();
  // No dialog is shown: what a screen's start assumes.
  static void ClearVisibleDialogs();
  static size_t VisibleDialogCount() { return shownDialogs_.size(); }

  eng::Ref<eng::GameObject> mContinueButton;
  bool hasButtonController = false;
  eng::Vec3 originalScaling{1, 1, 1};
  eng::Vec3 transformOriginalPosition;

  void HandleButtonPreClick(ui::GenericButton* /*button*/) override {}
  void HandleButtonClick(ui::GenericButton* button) override;
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool /*paused*/) override {}
  void Update() override;
  void OnDestroy() override;
  virtual void onShowingAnimationCompleted() {}
  using SectionController::Show;
  // Animated show or hide.
  virtual void Show(bool shouldShow, bool shouldAdjustPosition);

  // Instant show or hide; `target` is the object whose renderers are switched
  // (the dialog's own when null).
  void ShowWithoutAnimation(bool shouldShow, eng::GameObject* target = nullptr);
  void HideWithoutAnimation() { ShowWithoutAnimation(false, nullptr); }
  // The visibility record of a show or hide, without touching the scene.
  void SetDialogVisibleFlags(bool shouldShow);
  // Hides whichever dialog is recorded as visible, without animation.
  void DismissCurrentlyVisibleDialog();
  bool IsVisible() const override { return isVisible; }
  void onBrowserClosed() override {}
  // The dialog stays where it is: no screen shows a banner.
  void AdjustPositionForBannerAd() {}
  std::string DumpState() const override;

 private:
  // Every dialog shown and not hidden since, in the order shown.
  static std::vector<eng::Ref<GenericDialogController>> shownDialogs_;
  static void RefreshVisibleRecord();
};

}  // namespace screens
