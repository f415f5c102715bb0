// "LevelSelectScene", reached through "LoadingLevelSelectScene": the first worlds'
// boards as a list between a top bar (with the back button) and a bottom bar.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/text/translation.h"
#include "progress/level_manager.h"
#include "screens/level_select_screen_controller.h"
#include "screens/world_progress.h"
#include "ui/button_controller.h"
#include "ui/rubber_button.h"
#include "ui/scrolling_plane.h"

namespace content::screens {
namespace {
// Worlds on the list: the first ones, as many as fit on one screen.
constexpr int kListed = 7;
}  // namespace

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
  AddText(heading, eng::Tr("Level list"), 0.6f, gold);
  eng::GameObject* controllerObject = engine.CreateObject("ScreenController");
  auto* back =
      AddButton<ui::RubberButton>(engine, topBar, "BackButton", "", {st.left() + 0.9f, -0.75f}, 1.0f, 1.0f, Icon::Back);
  back->gameObject()->transform().SetLocalPosition({st.left() + 0.9f, -0.75f, -0.2f});

  eng::GameObject* bottomBar = engine.CreateObject("LevelScrollingPlaneBottomBar");
  bottomBar->AddComponent<eng::BoxCollider2D>()->size = {kStageWidth, 0.8f};
  eng::GameObject* hint = engine.CreateObject("Hint", bottomBar);
  hint->transform().SetLocalPosition({0, 0, -0.1f});
  AddText(hint, eng::Tr("Each world is one board: choose one to play it"), 0.3f, {1, 1, 1, 0.8f}, false);

  // The first worlds whose boards exist, one button each, with the world's record.
  eng::GameObject* plane = engine.CreateObject("LevelScrollingPlane");
  std::vector<int> worlds;
  for (int w = 1; w <= ::screens::world_progress::kNumberOfWorlds && int(worlds.size()) < kListed; ++w)
    if (engine.HasScene(progress::LevelManager::BoardNameOf(w))) worlds.push_back(w);
  const int count = std::max(1, int(worlds.size()));
  // A tall stage has the height for larger buttons, and their labels grow with them.
  const float step = st.pick(0.95f, 1.3f), buttonWidth = st.pick(6.4f, 8.2f), buttonHeight = st.pick(0.8f, 1.05f);
  plane->AddComponent<eng::BoxCollider2D>()->size = {kStageWidth, step * float(count) + st.pick(0.4f, 1.0f)};
  auto* scrolling = plane->AddComponent<ui::ScrollingPlane>();
  scrolling->bottomBar = bottomBar;
  eng::GameObject* list = engine.CreateObject("Level Buttons", plane);
  ui::GenericButton* previous = back;
  for (size_t i = 0; i < worlds.size(); ++i) {
    const int w = worlds[i];
    const float y = (float(count + 1) / 2 - float(i + 1)) * step;
    const std::string label =
        eng::TrFormat("World {}: {}", w,
                    ::screens::world_progress::WinningLosingRatioText(progress::LevelManager::GetNumberOfGamesPlayed(w),
                                                                      progress::LevelManager::GetWinningLosingRatio(w)));
    auto* b = AddButton<ui::RubberButton>(engine, list, ::screens::LevelSelectScreenController::kWorldButtonPrefix +
                                                            std::to_string(w),
                                          label, {0, y}, buttonWidth, buttonHeight);
    b->gameObject()->transform().SetLocalPosition({0, y, -0.3f});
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
