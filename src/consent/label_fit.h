#pragma once
// Keeps a text label inside its box: lines break at words to the box's width,
// and a text too long for the box is drawn smaller until it fits.
#include "engine/core/component.h"

namespace consent {

class LabelFit : public eng::Component {
 public:
  float maxWidth = 1;   // in the label's local units
  float maxHeight = 1;
  float characterSize = 0;  // the size the label is drawn at when it fits; 0: its own

  void Awake() override;
  // Call after changing the label's text.
  void Fit();
};

}  // namespace consent
