/*
 * Hands the engine the ResetClassState functions of the popup item and dialog classes to call.
 */
#include "ui/class_resets.h"

#include "engine/core/engine.h"
#include "ui/score_popup_item.h"
#include "ui/visible_dialog.h"

namespace ui {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&ScorePopupItem::ResetClassState);
  engine.AddClassReset(&VisibleDialog::ResetClassState);
}

}  // namespace ui
