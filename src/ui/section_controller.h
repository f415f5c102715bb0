#pragma once
// The base of every screen and dialog controller: a button handler with the
// default answers (so focus moves along the buttons' own neighbour lists), a
// slide-in and slide-out, a watch on the screen size that re-lays the section
// out, and the link to the focus controller on the same object.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/button_handler.h"

namespace ui {

class ButtonController;
class GenericButton;

class SectionController : public IButtonHandler {
 public:
  static constexpr float kSlideSeconds = 1;

  int lastScreenWidth = 0;
  int lastScreenHeight = 0;
  eng::Vec3 initialPosition;
  // An operation of this section to run right after first activation (by name,
  // from the operations the subclass lists in RunAction); empty for none.
  std::string initialAction;
  float startDisplayTime = 0;
  bool isVisible = true;
  bool isFirstAction = true;
  eng::Ref<ButtonController> buttonController;
  eng::Ref<GenericButton> activeButton;

  void Awake() override;
  void Start() override;
  virtual void Hide();
  virtual void Deactivate();
  virtual void Show();
  virtual void ActivateButtonController();
  void Update() override;
  virtual void AdjustPositions();
  virtual void onDoneHiding();
  virtual void onDoneShowing() {}
  virtual bool IsVisible() const { return isVisible; }
  virtual void ShowTitleBoard() {}

 protected:
  // Runs the operation named by initialAction; subclasses map their names here.
  // The base knows its own Show, Hide and ShowTitleBoard.
  virtual bool RunAction(const std::string& name);
};

}  // namespace ui
