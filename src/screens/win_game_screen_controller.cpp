/*
 * Keeps the bottom bar on the lower edge of the safe area and leads back to the title scene. The
 * constructor ties PlaceBottomBar to the camera-fit message, so the bar is placed in Start and
 * again whenever that message comes. The keys read in Update and the BackButton both load
 * TitleScene.
 */
#include "screens/win_game_screen_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "screens/generic_dialog_controller.h"

namespace screens {

WinGameScreenController::WinGameScreenController() {
  HandleMessage("OnFitCameraToTargetResizeEvent", [this](const eng::Value&) { PlaceBottomBar(); });
}

// The bar sits on the bottom edge of the safe area, where nothing covers it.
void WinGameScreenController::PlaceBottomBar() {
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* bar = e.Find("ScrollingPlaneBottomBar");
  eng::Camera* cam = eng::Camera::main();
  if (!bar || !cam) return;
  // The distance along z from camera to bar, so that the screen edge is converted at the bar's own
  // depth.
  const float depth = bar->transform().position().z - cam->transform().position().z;
  const float bottom = cam->ScreenToWorldPoint({0, e.display().safeArea().yMin(), depth}).y;
  const auto* c = bar->GetComponent<eng::Collider>();
  // Lifts the bar by half its height: an edge at -5 and a collider 2 high give y = -4. Without a
  // collider the bar's position lies on the edge itself.
  const float half = c ? c->bounds().size().y / 2 : 0;
  eng::Vec3 p = bar->transform().position();
  bar->transform().SetPosition({p.x, bottom + half, p.z});
}

void WinGameScreenController::Start() {
  screens::GenericDialogController::ClearVisibleDialogs();
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* bar = e.Find("ScrollingPlaneBottomBar");
  PlaceBottomBar();
  buttonController = gameObject()->GetComponent<ui::ButtonController>();
  if (ui::ButtonController* focus = buttonController.get()) {
    if (bar) focus->AddButtons(bar);
    focus->SetActiveButton(activeButton.get());
  }
}

void WinGameScreenController::Update() {
  using eng::InputQuery;
  using eng::Key;
  if (InputQuery::GetKeyDown(Key::Escape) || InputQuery::GetKeyDown(Key::JoystickButton1) ||
      InputQuery::GetKeyDown(Key::Home) || InputQuery::GetKeyDown(Key::Menu))
    eng::Engine::Get().LoadScene("TitleScene");
}

void WinGameScreenController::HandleButtonClick(ui::GenericButton* button) {
  if (button && button->gameObject()->name() == "BackButton") eng::Engine::Get().LoadScene("TitleScene");
}

}  // namespace screens
