#pragma once
// An on/off switch with an "On" and an "Off" look (children of those names unless
// set). The handler is told of every change and reads the new state with IsOn().
// A pointer release counts only when it is a valid click (not a long press or a
// drag across the button): then the state flips, the handler hears of it and the
// look follows; otherwise nothing changes. The confirm key always flips it.
#include "engine/core/object.h"
#include "ui/generic_button.h"

namespace ui {

class ToggleButton : public GenericButton {
 public:
  bool isOn = false;
  eng::Ref<eng::GameObject> onState;
  eng::Ref<eng::GameObject> offState;

  void Awake() override;
  void Start() override;
  void OnRelease() override;
  void HandleKeyDownFromNonTouch() override;
  virtual void SetIsOn(bool on);
  bool IsOn() const { return isOn; }

 protected:
  // Flips the state, tells the plane and the handler, and shows the new look.
  void Flip();
  void ShowStateLook();
};

}  // namespace ui
