/*
 * Slides a section between its starting position and x = 0, y = 0, with isVisible and
 * isFirstAction deciding whether a request does anything. Show activates the object before moving
 * it, while Hide deactivates it only once the slide out has ended. Both stop the object's tweens
 * first, so a reversal midway sets out from where the section then is.
 */
#include "ui/section_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/view/display.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace ui {

// This is the place Hide slides back to; Show keeps only its z.
void SectionController::Awake() { initialPosition = transform().position(); }

void SectionController::Start() {
  if (initialAction.empty()) return;
  Invoke(initialAction, 0, [this] {
    if (!RunAction(initialAction)) eng::log::Warn("SectionController::Start no operation named \"{}\"", initialAction);
  });
}

bool SectionController::RunAction(const std::string& name) {
  if (name == "Show") Show();
  else if (name == "Hide") Hide();
  else if (name == "ShowTitleBoard") ShowTitleBoard();
  else return false;
  return true;
}

void SectionController::Show() {
  gameObject()->SetActive(true);
  // isVisible starts out true, so without isFirstAction the very first Show would count as already
  // done.
  if (isVisible && !isFirstAction) return;
  isVisible = true;
  isFirstAction = false;
  startDisplayTime = eng::Time::time();
  eng::Tween::StopAll(gameObject());
  eng::Tween::Move(gameObject(), {0, 0, initialPosition.z}, kSlideSeconds).SetOnComplete([this] { onDoneShowing(); });
}

void SectionController::Hide() {
  if (!isVisible && !isFirstAction) return;
  isVisible = false;
  isFirstAction = false;
  eng::Tween::StopAll(gameObject());
  eng::Tween::Move(gameObject(), initialPosition, kSlideSeconds).SetOnComplete([this] { onDoneHiding(); });
}

void SectionController::onDoneHiding() { Deactivate(); }
void SectionController::Deactivate() { gameObject()->SetActive(false); }

void SectionController::ActivateButtonController() {
  buttonController = gameObject()->GetComponent<ButtonController>();
  ButtonController* bc = buttonController.get();
  // Without an activeButton the current focus and highlights are left as they are.
  if (bc && activeButton) {
    bc->UnhighlightAll();
    bc->SetActiveButton(activeButton.get());
  }
}

void SectionController::AdjustPositions() {
  const eng::Display& d = eng::Engine::Get().display();
  // An override must record the size too, or call this one; otherwise Update would call it again
  // every frame.
  lastScreenWidth = d.width();
  lastScreenHeight = d.height();
}

void SectionController::Update() {
  const eng::Display& d = eng::Engine::Get().display();
  // The stored sizes start at 0, so the first Update lays the section out as well.
  if (d.width() != lastScreenWidth || d.height() != lastScreenHeight) AdjustPositions();
}

}  // namespace ui
