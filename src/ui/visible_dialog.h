#pragma once
// Whether a dialog is up over the screen, and which. The dialogs
// (screens::GenericDialogController) keep it; the focus system, the planes and the
// board's keyboard control read it to ignore input that is not the dialog's.
#include "engine/core/object.h"

namespace ui {

class SectionController;

struct VisibleDialog {
  static bool isDialogVisible;
  static eng::Ref<SectionController> currentlyVisibleDialog;
  static void ResetClassState();
};

}  // namespace ui
