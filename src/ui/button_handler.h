#pragma once
// Receives what buttons report: clicks, the pre-click of zooming buttons, and the
// focus system's question before it moves the focus away from a button. Screens
// and dialogs are handlers (through SectionController); they tell buttons apart
// by the names of the buttons' objects.
#include "engine/core/component.h"

namespace ui {

class GenericButton;

class IButtonHandler : public eng::Component {
 public:
  // A hook for subclasses; nothing in the game calls it.
  virtual bool HandleButtonDown(GenericButton* /*button*/) { return false; }
  // A zooming button began a click, before its animation.
  virtual void HandleButtonPreClick(GenericButton* /*button*/) {}
  virtual void HandleButtonClick(GenericButton* /*button*/) {}
  // True: the handler dealt with the move and set the new focus itself.
  virtual bool HandleTabbingLeft(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingRight(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingUp(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingDown(GenericButton* /*button*/) { return false; }
};

}  // namespace ui
