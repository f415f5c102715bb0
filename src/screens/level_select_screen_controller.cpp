/*
 * Lays out a list of world buttons between two bars and turns a press into the world to play.
 * Start places the bars and the list and hands the list's buttons to the button controller, while
 * Update watches the back and home keys. A world press records the choice in LevelManager's static
 * fields and in the prefs, then goes to the card-set screen by way of the loading screen.
 */
#include "screens/level_select_screen_controller.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "progress/level_manager.h"
#include "screens/loading_screen_controller.h"
#include "screens/world_progress.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "screens/generic_dialog_controller.h"

namespace screens {

namespace {
// Gives 0 for a missing object or one without a collider, so the layout treats it as having no
// height.
float HalfHeight(const eng::GameObject* o) {
  const auto* c = o ? o->GetComponent<eng::Collider>() : nullptr;
  return c ? c->bounds().extents.y : 0;
}
void SetY(eng::GameObject* o, float y) {
  if (!o) return;
  eng::Vec3 p = o->transform().position();
  p.y = y;
  o->transform().SetPosition(p);
}
}  // namespace

void LevelSelectScreenController::Start() {
  eng::Engine& e = eng::Engine::Get();
  screens::GenericDialogController::ClearVisibleDialogs();
  AdjustPositions();
  buttonController = gameObject()->GetComponent<ui::ButtonController>();
  if (buttonController)
    if (eng::GameObject* plane = e.Find("LevelScrollingPlane"))
      if (eng::GameObject* list = plane->FindChild("Level Buttons")) buttonController->AddButtons(list);
  ActivateButtonController();
  e.targetFrameRate = TARGET_FRAMERATE;
}

void LevelSelectScreenController::Update() {
  ui::SectionController::Update();
  eng::Engine& e = eng::Engine::Get();
  if (BackKeyDown())
    e.LoadScene(returnSceneName);
  else if (HomeKeyDown())
    e.LoadScene("TitleScene");
}

void LevelSelectScreenController::AdjustPositions() {
  ui::SectionController::AdjustPositions();
  eng::Engine& e = eng::Engine::Get();
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  const float top = cam->ScreenToWorldPoint({0, float(e.display().height()), 0}).y;
  const float bottom = cam->ScreenToWorldPoint({0, 0, 0}).y;
  eng::GameObject* bottomBar = e.Find("LevelScrollingPlaneBottomBar");
  eng::GameObject* topBar = e.Find("LevelScrollingPlaneTopBar");
  eng::GameObject* plane = e.Find("LevelScrollingPlane");
  SetY(bottomBar, bottom + HalfHeight(bottomBar));
  SetY(topBar, top);
  // The top bar's position is the screen's upper edge, so with centred colliders only its lower
  // half takes up room. With top 5, a bar half of 1 and a plane half of 10, the plane goes to 5 -
  // (1 + 10) = -6 and its upper edge to 4, right under the bar.
  SetY(plane, top - (HalfHeight(topBar) + HalfHeight(plane)));
  if (cantPlayLevelDialog) {
    SetY(cantPlayLevelDialog.get(), (top + bottom) / 2);
    // A layout pass that gets this far hides the dialog, even one that was open.
    cantPlayLevelDialog->SetActive(false);
  }
}

void LevelSelectScreenController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "BackButton") {
    eng::Engine::Get().LoadScene(returnSceneName);
    return;
  }
  const std::string prefix = kWorldButtonPrefix;
  // Searching back from position 0 can match only at the start, so this is a prefix test.
  if (name.rfind(prefix, 0) != 0) return;
  int world = 0;
  const char* digits = name.data() + prefix.size();
  auto [end, ec] = std::from_chars(digits, name.data() + name.size(), world);
  // The whole rest of the name must be a number from 1 up: "World12" gives 12, while "World",
  // "World12b" and "World0" are logged and change nothing.
  if (ec != std::errc() || end != name.data() + name.size() || world < 1) {
    eng::log::Warn("LevelSelectScreenController: no world in the button name \"{}\"", name);
    return;
  }
  // As a world chosen on the world selection: its board, with the card set asked.
  world = world_progress::ClampWorld(world);
  progress::LevelManager::worldNumber = world;
  progress::LevelManager::boardName = progress::LevelManager::BoardNameOf(world);
  progress::LevelManager::doQuickGame = false;
  eng::PlayerPrefs::SetInt("lastPlayedBoardNumber", world);
  LoadingScreenController::GoThrough("CardSetSelectScene");
}

}  // namespace screens
