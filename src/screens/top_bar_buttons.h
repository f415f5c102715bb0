#pragma once
// The two buttons of the top bar. Every release counts as a click (a thumb that
// slides a little on a small button still means it), and each acts once its
// zoom has played out.
#include "engine/core/object.h"
#include "ui/rubber_button.h"

namespace eng {
class GameObject;
class Renderer;
}  // namespace eng

namespace game {
class TripeaksGame;
}

namespace screens {

// Opens the options dialog.
class OptionsButton : public ui::RubberButton {
 public:
  eng::Ref<eng::GameObject> optionsDialog;

  void Start() override;
  bool IsValidClick() override { return true; }
  void DoneZoomOut() override;
};

// Takes back the last move while a deal is being played. On a touch screen it is
// shown only while there is a move to take back.
class UndoButton : public ui::RubberButton {
 public:
  eng::Ref<game::TripeaksGame> gameScript;

  void Start() override;
  void Update() override;
  bool IsValidClick() override { return true; }
  void DoneZoomOut() override;

 private:
  eng::Ref<eng::Renderer> renderer_;
};

}  // namespace screens
