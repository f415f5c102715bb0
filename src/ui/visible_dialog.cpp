/*
 * Holds the shared dialog flag and reference, which ResetClassState clears together for a fresh
 * start.
 */
#include "ui/visible_dialog.h"

#include "ui/section_controller.h"

namespace ui {

bool VisibleDialog::isDialogVisible = false;
eng::Ref<SectionController> VisibleDialog::currentlyVisibleDialog;

void VisibleDialog::ResetClassState() {
  isDialogVisible = false;
  currentlyVisibleDialog.reset();
}

}  // namespace ui
