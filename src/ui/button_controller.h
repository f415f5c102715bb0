#pragma once
// Owns the keyboard and controller focus of one screen or dialog. Focus moves by
// each button's own neighbour lists: the first entry that exists, is active and
// is enabled gets it; a hidden or disabled entry is passed over to its own
// neighbours in the same direction. A move with nowhere to go keeps the focus,
// highlighted. Arrows and the stick move it (a held stick repeats at most
// every 0.2 s), the confirm keys click the focused button. While the shared touch
// flag is set nothing is highlighted, moved or clicked; while a dialog is up only
// the dialog's own buttons take input.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class TextMesh;
}  // namespace eng

namespace ui {

class GenericButton;

class ButtonController : public eng::Component {
 public:
  static constexpr float kRepeatSeconds = 0.2f;
  static constexpr float kStickThreshold = 0.75f;

  std::vector<eng::Ref<GenericButton>> listOfButtons;
  eng::Ref<GenericButton> activeButton;
  float previousXAxisValue = 0;
  float previousYAxisValue = 0;
  bool isControllerAvailable = false;
  bool isTouchDetected = false;
  float lastJoystickMoveTime = 0;
  eng::Ref<eng::TextMesh> hTextMesh;
  eng::Ref<eng::TextMesh> vTextMesh;

  void Awake() override;
  void Start() override;
  void Update() override;
  virtual void HandleButtonClick(GenericButton* /*button*/) {}
  void OnApplicationQuit() override {}

  void AddButtons(eng::GameObject* container);
  void SetActiveButton(GenericButton* newActiveButton);
  GenericButton* FindActive(const std::vector<eng::Ref<GenericButton>>& genericButtonsList, bool shouldSetAsActive);
  void UnhighlightAll();
  std::string DumpState() const override;

  using ButtonList = std::vector<eng::Ref<GenericButton>>;
  // The usable button a move from `from` reaches along the two lists, passing over
  // hidden and disabled ones; null when there is none.
  GenericButton* NextInDirection(GenericButton* from, ButtonList GenericButton::*first,
                                 ButtonList GenericButton::*second) const;

 private:
  // Asks the focused button's handler, then moves along its first list, then its
  // second; the navigation sound plays either way.
  void Move(bool (GenericButton::*ask)(), ButtonList GenericButton::*first, ButtonList GenericButton::*second);
  // Whether input belongs to a visible dialog other than the active button's handler.
  bool BlockedByDialog() const;
  // The ring was taken off the active button for a dialog over it; it comes back
  // once the dialog has gone.
  bool ringHiddenByDialog_ = false;
};

}  // namespace ui
