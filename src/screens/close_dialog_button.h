#pragma once
// Closes its dialog at once, at the press rather than the release.
#include "engine/core/object.h"
#include "ui/generic_button.h"

namespace screens {

class CloseDialogButton : public ui::GenericButton {
 public:
  // The dialog's object.
  eng::Ref<eng::GameObject> dialog;

  void Start() override {}
  void OnPointerDown() override { CloseDialog(); }
  void HandleKeyDownFromNonTouch() override { CloseDialog(); }

 private:
  void CloseDialog();
};

}  // namespace screens
