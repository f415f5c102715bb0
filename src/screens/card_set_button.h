#pragma once
// A card set on the card-set selection, named after the set. Chosen, it makes its
// set the current one and goes on to the board.
#include "engine/core/object.h"
#include "ui/rubber_button.h"

namespace eng {
class GameObject;
}

namespace screens {

class CardSetButton : public ui::RubberButton {
 public:
  eng::Ref<eng::GameObject> selectedStateLayer;
  int clickCount = 0;

  void Start() override;
  void OnPointerDown() override;
  void HandleKeyDownFromNonTouch() override;
  void DoneZoomOut() override;
  void Select();
  void Unselect();
};

}  // namespace screens
