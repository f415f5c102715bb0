/*
 * Switches a set of child pages so that one named page shows at a time, and keeps the game's pause
 * state in step. Start gathers the children and hides them, the three-argument Show picks the
 * page, and Hide goes through that same Show before it resumes the game. Clicks, triggers, keys
 * and the close buttons end in Hide.
 */
#include "screens/tutorial_dialogs_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/game_event_manager.h"
#include "layout/util.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace screens {

namespace {

// These parts belong to no single page, so Show keeps them on beside whichever page is asked for.
bool AlwaysShown(const std::string& name) {
  return name == "DialogBackground" || name == "CloseButton" || name == "CloseIcon";
}

}  // namespace

void TutorialDialogsController::Start() {
  const bool tv = layout::Util::isTV();
  pages.clear();
  for (const auto& child : gameObject()->children()) {
    if (eng::GameObject* t = child->FindChild("TV")) t->SetActive(tv);
    if (eng::GameObject* n = child->FindChild("NonTV")) n->SetActive(!tv);
    pages.emplace_back(child.get());
  }
  // Show and not Hide: the dialog starts out of sight without triggering an unpause or touching
  // the last click time.
  Show(false, false, "");
  transformOriginalPosition = transform().position();
  hasButtonController = gameObject()->GetComponent<ui::ButtonController>() != nullptr;
  if (hasButtonController) ActivateButtonController();
}

void TutorialDialogsController::Show(bool shouldShow, bool /*shouldAdjustPosition*/, const std::string& pageName) {
  gameObject()->SetActive(shouldShow);
  game::GameEventManager::dialogIsVisible = shouldShow;
  if (shouldShow) game::GameEventManager::TriggerGamePause();
  for (const auto& r : pages)
    if (eng::GameObject* page = r.get()) {
      const std::string& name = page->name();
      page->SetActive(shouldShow && (name == pageName || AlwaysShown(name)));
    }
  // Real time: the game clock stands still while the tutorial is up.
  timeWhenShown = eng::Time::unscaledTime();
  SetDialogVisibleFlags(shouldShow);
  if (!shouldShow) hiddenOnFrame = eng::Time::frameCount();
  if (shouldShow && hasButtonController) ActivateButtonController();
}

void TutorialDialogsController::Hide() {
  Show(false, false, "");
  game::GameEventManager::TriggerGameUnpause();
  // Holds the game time of the closing, not a duration.
  game::GameEventManager::timeSinceLastClick = eng::Time::time();
}

void TutorialDialogsController::OnPointerUp() {
  ++mouseClickCount;
  if (eng::Time::unscaledTime() - timeWhenShown > kMinShownSeconds || mouseClickCount > 1) Hide();
}

void TutorialDialogsController::OnTriggerEnter() {
  // A trigger 0.8 s after showing is ignored and one at 1.2 s closes; repeated triggers are not
  // counted.
  if (eng::Time::unscaledTime() - timeWhenShown > kMinShownSeconds) Hide();
}

void TutorialDialogsController::Update() {
  // Escape, or B on a controller, as every other dialog is left.
  if (eng::InputQuery::GetKeyDown(eng::Key::Escape) || eng::InputQuery::GetButtonDown("BButton")) Hide();
}

// Any button triggers the unpause here, and a close button triggers it again through Hide.
void TutorialDialogsController::HandleButtonPreClick(ui::GenericButton* /*button*/) {
  game::GameEventManager::TriggerGameUnpause();
}

void TutorialDialogsController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "CloseButton" || name == "CloseIcon") Hide();
}

}  // namespace screens
