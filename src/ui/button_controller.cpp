#include "ui/button_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "audio/sound_fx_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "layout/util.h"
#include "ui/button_handler.h"
#include "ui/generic_button.h"
#include "ui/navigation_axes.h"
#include "ui/section_controller.h"
#include "ui/visible_dialog.h"

namespace ui {

using eng::InputQuery;
using eng::Key;

void ButtonController::Awake() {
  // Controllers can be plugged in at any time; the focus works with or without one.
  isControllerAvailable = true;
}

void ButtonController::Start() {
  // Unlike AddButtons, the first button collected here is focused and highlighted.
  for (auto& child : gameObject()->children())
    if (auto* b = child->GetComponent<GenericButton>()) listOfButtons.emplace_back(b);
  if (!activeButton && !listOfButtons.empty()) SetActiveButton(listOfButtons.front().get());
}

void ButtonController::AddButtons(eng::GameObject* container) {
  if (!container) return;
  for (auto& child : container->children())
    if (auto* b = child->GetComponent<GenericButton>()) listOfButtons.emplace_back(b);
  if (!activeButton && !listOfButtons.empty()) activeButton = listOfButtons.front();
}

void ButtonController::SetActiveButton(GenericButton* newActiveButton) {
  if (isTouchDetected || layout::Util::isTouchDetected) return;
  UnhighlightAll();
  if (!isControllerAvailable) return;
  activeButton = newActiveButton;
  if (newActiveButton) newActiveButton->Highlight();
}

GenericButton* ButtonController::FindActive(const std::vector<eng::Ref<GenericButton>>& list, bool shouldSetAsActive) {
  for (auto& ref : list) {
    GenericButton* b = ref.get();
    if (!b || !b->gameObject()->activeInHierarchy() || !b->IsEnabled()) continue;
    if (shouldSetAsActive) {
      activeButton = b;
      b->Highlight();
    }
    return b;
  }
  return nullptr;
}

void ButtonController::UnhighlightAll() {
  for (auto& ref : listOfButtons)
    if (GenericButton* b = ref.get(); b && b->gameObject()->activeInHierarchy() && b->IsEnabled()) b->Unhighlight();
}

bool ButtonController::BlockedByDialog() const {
  GenericButton* b = activeButton.get();
  if (!b || !VisibleDialog::isDialogVisible) return false;
  return b->mButtonHandler.get() != VisibleDialog::currentlyVisibleDialog.get();
}

namespace {
bool Usable(const GenericButton* b) { return b && b->gameObject()->activeInHierarchy() && b->IsEnabled(); }
}  // namespace

GenericButton* ButtonController::NextInDirection(GenericButton* from, ButtonList GenericButton::*first,
                                                 ButtonList GenericButton::*second) const {
  // A hidden or disabled neighbour is passed over: the move goes on from it in the
  // same direction, so a greyed-out button never walls off the ones beyond it.
  std::vector<const GenericButton*> passed{from};
  for (GenericButton* at = from; at;) {
    GenericButton* over = nullptr;
    for (ButtonList GenericButton::*list : {first, second})
      for (auto& ref : at->*list) {
        GenericButton* b = ref.get();
        if (Usable(b)) return b;
        if (b && !over && std::find(passed.begin(), passed.end(), b) == passed.end()) over = b;
      }
    if (over) passed.push_back(over);
    at = over;
  }
  return nullptr;
}

void ButtonController::Move(bool (GenericButton::*ask)(), ButtonList GenericButton::*first,
                            ButtonList GenericButton::*second) {
  if (GenericButton* b = activeButton.get()) {
    b->Unhighlight();
    if (!(b->*ask)()) {
      if (GenericButton* to = NextInDirection(b, first, second)) {
        activeButton = to;
        to->Highlight();
      } else if (Usable(b)) {
        // Nowhere to go: the focus stays where the player can see it.
        b->Highlight();
      }
    }
  }
  if (audio::SoundFxManager* s = audio::SoundFxManager::GetInstance()) s->Play(s->joystickNavSound);
}

void ButtonController::Update() {
  if (layout::Util::isTouchDetected) {
    // Touch mode shows no focus: the highlight goes as soon as it begins.
    if (!isTouchDetected) {
      UnhighlightAll();
      // The focused button may sit deeper than the buttons collected (a page of a dialog).
      if (GenericButton* b = activeButton.get()) b->Unhighlight();
    }
    isTouchDetected = true;
    ringHiddenByDialog_ = false;  // touch mode shows none to bring back
    return;
  }
  const float now = eng::Time::timeSinceLevelLoad();
  // The stick, the arrows held, or the d-pad.
  const NavigationAxes push = NavigationAxes::Read();
  float x = push.x;
  float y = push.y;
  if (isTouchDetected) {
    // Back in key mode: the ring comes back where the focus was left, and the key
    // or push that ended touch mode moves nothing (a held stick waits its turn).
    isTouchDetected = false;
    UnhighlightAll();
    if (GenericButton* b = activeButton.get(); Usable(b) && !BlockedByDialog()) b->Highlight();
    lastJoystickMoveTime = now;
    previousXAxisValue = x;
    previousYAxisValue = y;
    return;
  }
  // Under a dialog only the dialog's own ring shows, not the screen's beneath it.
  if (BlockedByDialog()) {
    // Once: a world button's ring fades out over a second.
    if (GenericButton* b = activeButton.get(); !ringHiddenByDialog_ && b && b->IsHighlighted()) {
      b->Unhighlight();
      ringHiddenByDialog_ = true;
    }
    return;
  }
  if (ringHiddenByDialog_) {
    ringHiddenByDialog_ = false;
    if (GenericButton* b = activeButton.get(); Usable(b)) b->Highlight();
  }
  if (!isControllerAvailable) return;

  const float dt = now - lastJoystickMoveTime;
  if (eng::TextMesh* h = hTextMesh.get()) h->text = fmt::format("H={} V={} DT={}", x, y, dt);

  // A held stick repeats the move at most every kRepeatSeconds.
  if (dt < kRepeatSeconds && ((x < 0 && previousXAxisValue < 0) || (x > 0 && previousXAxisValue > 0))) return;
  if (dt < kRepeatSeconds && ((y < 0 && previousYAxisValue < 0) || (y > 0 && previousYAxisValue > 0))) return;

  if (std::fabs(x) > std::fabs(y)) {
    y = 0;
  } else if (std::fabs(x) < std::fabs(y)) {
    x = 0;
  }
  previousXAxisValue = x;
  previousYAxisValue = y;

  const bool upKey = InputQuery::GetKeyDown(Key::UpArrow);
  const bool downKey = InputQuery::GetKeyDown(Key::DownArrow);
  if (InputQuery::GetKeyDown(Key::LeftArrow) || upKey || x < -kStickThreshold || y > kStickThreshold) {
    lastJoystickMoveTime = now;
    if (y > 0 || upKey) {
      Move(&GenericButton::HandleTabbingUp, &GenericButton::tabbingUp, &GenericButton::tabbingLeft);
    } else {
      Move(&GenericButton::HandleTabbingLeft, &GenericButton::tabbingLeft, &GenericButton::tabbingUp);
    }
  } else if (InputQuery::GetKeyDown(Key::RightArrow) || downKey || x > kStickThreshold || y < -kStickThreshold) {
    lastJoystickMoveTime = now;
    if (y < 0 || downKey) {
      Move(&GenericButton::HandleTabbingDown, &GenericButton::tabbingDown, &GenericButton::tabbingRight);
    } else {
      Move(&GenericButton::HandleTabbingRight, &GenericButton::tabbingRight, &GenericButton::tabbingDown);
    }
  }

  const bool confirm = InputQuery::GetKeyDown(Key::Return) || InputQuery::GetKeyDown(Key::KeypadEnter) ||
                       InputQuery::GetKeyDown(Key::JoystickButton0);
  if (confirm && !layout::Util::isTouchDetected) {
    if (GenericButton* b = activeButton.get()) {
      if (BlockedByDialog()) return;
      b->HandleKeyDownFromNonTouch();
    }
    lastJoystickMoveTime = now;
  }
}

std::string ButtonController::DumpState() const {
  nlohmann::json j;
  GenericButton* b = activeButton.get();
  j["activeButton"] = b ? nlohmann::json(b->gameObject()->name()) : nlohmann::json(nullptr);
  j["buttons"] = listOfButtons.size();
  return j.dump();
}

}  // namespace ui
