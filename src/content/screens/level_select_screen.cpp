// "LevelSelectScene", reached through "LoadingLevelSelectScene": the levels of the
// world as a list between a top bar (with the back button) and a bottom bar.
#include <string>

#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "progress/level_manager.h"
#include "screens/level_select_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/rubber_button.h"
#include "ui/scrolling_plane.h"

namespace content::screens {

void BuildLevelSelectScreen(eng::Engine& engine) {
  using content::art::ui_art::Icon;
  AddCamera(engine);
  AddBackdrop(engine);
  const Stage st = StageFor(engine);
  const float kStageWidth = st.width;
  const eng::Color gold{1, 0.88f, 0.55f, 1};

  eng::GameObject* topBar = engine.CreateObject("LevelScrollingPlaneTopBar");
  topBar->AddComponent<eng::BoxCollider2D>()->size = {kStageWidth, 2.0f};
  eng::GameObject* heading = engine.CreateObject("Heading", topBar);
  heading->transform().SetLocalPosition({0, -0.75f, -0.1f});
  const int world = progress::LevelManager::worldNumber > 0 ? progress::LevelManager::worldNumber : 1;
  AddText(heading, "World " + std::to_string(world) + " levels", 0.6f, gold);
  eng::GameObject* controllerObject = engine.CreateObject("ScreenController");
  auto* back =
      AddButton<ui::RubberButton>(engine, topBar, "BackButton", "", {st.left() + 0.9f, -0.75f}, 1.0f, 1.0f, Icon::Back);
  back->gameObject()->transform().SetLocalPosition({st.left() + 0.9f, -0.75f, -0.2f});

  eng::GameObject* bottomBar = engine.CreateObject("LevelScrollingPlaneBottomBar");
  bottomBar->AddComponent<eng::BoxCollider2D>()->size = {kStageWidth, 0.8f};
  eng::GameObject* hint = engine.CreateObject("Hint", bottomBar);
  hint->transform().SetLocalPosition({0, 0, -0.1f});
  AddText(hint, "Levels are played from the world selection", st.pick(0.3f, 0.26f), {1, 1, 1, 0.8f}, false);

  eng::GameObject* plane = engine.CreateObject("LevelScrollingPlane");
  const int levels = 7;
  const float step = 0.95f;
  plane->AddComponent<eng::BoxCollider2D>()->size = {kStageWidth, step * levels + 0.4f};
  auto* scrolling = plane->AddComponent<ui::ScrollingPlane>();
  scrolling->bottomBar = bottomBar;
  eng::GameObject* list = engine.CreateObject("Level Buttons", plane);
  ui::GenericButton* previous = back;
  for (int l = 1; l <= levels; ++l) {
    auto* b = AddButton<ui::RubberButton>(engine, list, "Level" + std::to_string(l), "Level " + std::to_string(l),
                                          {0, (float(levels + 1) / 2 - float(l)) * step}, 5.0f, 0.8f);
    b->gameObject()->transform().SetLocalPosition({0, (float(levels + 1) / 2 - float(l)) * step, -0.3f});
    b->mContainerPlane = scrolling;
    Below(previous, b);
    previous = b;
  }

  controllerObject->AddComponent<ui::ButtonController>();
  auto* controller = controllerObject->AddComponent<::screens::LevelSelectScreenController>();
  controller->activeButton = back;
  controller->shouldHandlePause = true;  // the ad rules for minimising and restoring
}

}  // namespace content::screens
