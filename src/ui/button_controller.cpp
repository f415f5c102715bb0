#include "ui/button_controller.h"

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

void ButtonController::Move(bool (GenericButton::*ask)(), ButtonList GenericButton::*first,
                            ButtonList GenericButton::*second) {
  if (GenericButton* b = activeButton.get()) {
    b->Unhighlight();
    if (!(b->*ask)() && !FindActive(b->*first, true)) FindActive(b->*second, true);
  }
  if (audio::SoundFxManager* s = audio::SoundFxManager::GetInstance()) s->Play(s->joystickNavSound);
}

void ButtonController::Update() {
  if (layout::Util::isTouchDetected) {
    // Touch mode shows no focus: the highlight goes as soon as it begins.
    if (!isTouchDetected) UnhighlightAll();
    isTouchDetected = true;
    return;
  }
  if (isTouchDetected) UnhighlightAll();
  isTouchDetected = false;
  if (!isControllerAvailable) return;
  if (BlockedByDialog()) return;

  const float now = eng::Time::timeSinceLevelLoad();
  float x = InputQuery::GetAxis("Horizontal");
  float y = InputQuery::GetAxis("Vertical");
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
