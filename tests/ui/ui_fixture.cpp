/*
 * Notes each click by object name, and for toggles their state at that moment.
 */
#include "ui_fixture.h"

#include "ui/toggle_button.h"

namespace ui_test {

void RecordingHandler::HandleButtonClick(ui::GenericButton* b) {
  clicks.push_back(b->gameObject()->name());
  if (auto* t = dynamic_cast<ui::ToggleButton*>(b)) states.push_back(t->IsOn());
}

}  // namespace ui_test
