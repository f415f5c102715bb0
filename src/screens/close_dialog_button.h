#pragma once
// Closes its dialog at once, at the press rather than the release.
#include "engine/core/object.h"
#include "ui/generic_button.h"

namespace ui {

class CloseDialogButton : public GenericButton {
 public:
  // The dialog's object.
  eng::Ref<eng::GameObject> dialog;

  void Start() override {}
  void OnPointerDown() override { CloseDialog(); }
  void HandleKeyDownFromNonTouch() override { CloseDialog(); }

 private:
  void CloseDialog();
};

}  // namespace ui
