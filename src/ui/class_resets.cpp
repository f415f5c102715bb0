#include "ui/class_resets.h"

#include "engine/core/engine.h"
#include "ui/score_popup_item.h"

namespace ui {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&ScorePopupItem::ResetClassState);
}

}  // namespace ui
