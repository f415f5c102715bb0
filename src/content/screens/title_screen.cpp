// "TitleScene": the logo over the main menu (play, a quick game, the daily deal, ...), the game-service buttons along the
// bottom, and the help, music and quit icons in the top corners.
#include "content/art/title_art.h"
#include "content/screens/drifting_background.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/text/translation.h"
#include "screens/title_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/music_toggle_button.h"
#include "ui/rubber_button.h"

namespace content::screens {

void BuildTitleScreen(eng::Engine& engine) {
  using content::art::ui_art::Icon;
  AddCamera(engine);
  AddBackdrop(engine);
  AddPillarBox(engine);
  AddDriftingBackground(engine, DriftLook::Menu, kMenuDriftZ);
  const Stage st = StageFor(engine);
  const float logoHeight = 3.5f;
  eng::GameObject* logo = engine.CreateObject("Logo");
  logo->transform().SetPosition({0, st.pick(2.35f, 2.6f), 0});
  AddQuad(logo, logoHeight * content::art::kTitleLogoAspect, logoHeight,
          content::art::TitleLogoTexture(int(logoHeight * PixelsPerUnit(engine))));

  // The buttons are children of the screen's object, where its focus controller
  // collects them.
  eng::GameObject* controllerObject = engine.CreateObject("ScreenController");
  eng::GameObject* menu = controllerObject;
  auto* play = AddButton<ui::RubberButton>(engine, menu, "PlayButton", eng::Tr("Play"), {0, st.pick(-0.3f, -0.4f)}, 5.2f, 1.1f);
  // The second row: a quick game, the day's deal in the middle, and help.
  auto* quick = AddButton<ui::RubberButton>(engine, menu, "QuickGameButton", eng::Tr("Quick game"),
                                            {-3.0f, st.pick(-1.6f, -1.85f)}, 2.8f, 0.95f);
  auto* daily = AddButton<ui::RubberButton>(engine, menu, "DailyDealButton", eng::Tr("Daily deal"),
                                            {0, st.pick(-1.6f, -1.85f)}, 2.8f, 0.95f);
  auto* help = AddButton<ui::RubberButton>(engine, menu, "HelpButton", eng::Tr("How to play"),
                                           {3.0f, st.pick(-1.6f, -1.85f)}, 2.8f, 0.95f);
  // The third row holds three buttons, the statistics in the middle.
  auto* levels = AddButton<ui::RubberButton>(engine, menu, "Stage2Button", eng::Tr("Level list"),
                                             {-3.0f, st.pick(-2.75f, -3.1f)}, 2.8f, 0.95f);
  auto* stats = AddButton<ui::RubberButton>(engine, menu, "StatisticsButton", eng::Tr("Statistics"),
                                            {0, st.pick(-2.75f, -3.1f)}, 2.8f, 0.95f);
  auto* quit =
      AddButton<ui::RubberButton>(engine, menu, "QuitButton", eng::Tr("Quit"), {3.0f, st.pick(-2.75f, -3.1f)}, 2.8f, 0.95f);
  Below(play, quick);
  Below(play, daily);
  Below(play, help);
  RightOf(quick, daily);
  RightOf(daily, help);
  Below(quick, levels);
  Below(daily, stats);
  Below(help, quit);
  RightOf(levels, stats);
  RightOf(stats, quit);

  // The game service's buttons; its manager shows them only when they can work.
  eng::GameObject* services = controllerObject;
  auto* login = AddButton<ui::RubberButton>(engine, services, "LoginGameServiceButton", eng::Tr("Sign in"),
                                            {-st.pick(2.3f, 3.0f), st.pick(-3.85f, -4.7f)}, st.pick(2.1f, 2.9f), 0.6f);
  auto* board = AddButton<ui::RubberButton>(engine, services, "LeaderboardButton", eng::Tr("Leaderboards"),
                                            {0, st.pick(-3.85f, -4.7f)}, st.pick(2.1f, 2.9f), 0.6f);
  auto* awards = AddButton<ui::RubberButton>(engine, services, "AchievementButton", eng::Tr("Achievements"),
                                             {st.pick(2.3f, 3.0f), st.pick(-3.85f, -4.7f)}, st.pick(2.1f, 2.9f), 0.6f);
  Below(levels, login);
  Below(quit, awards);
  RightOf(login, board);
  RightOf(board, awards);
  Below(levels, board);
  stats->tabbingDown.emplace_back(board);
  engine.Instantiate("GameServicesManager");

  // Corner icons, placed inside the safe area by the screen's layout.
  eng::GameObject* icons = controllerObject;
  auto* helpIcon = AddButton<ui::RubberButton>(engine, icons, "HelpIcon", "", {-7, 4}, 0.9f, 0.9f, Icon::Help);
  auto* music =
      AddButton<ui::MusicToggleButton>(engine, icons, "MusicToggle", "", {5.5f, 4}, 0.9f, 0.9f, Icon::Music, true);
  auto* quitIcon = AddButton<ui::RubberButton>(engine, icons, "QuitIcon", "", {7, 4}, 0.9f, 0.9f, Icon::Quit);
  RightOf(helpIcon, music);
  RightOf(music, quitIcon);
  for (ui::GenericButton* b : {static_cast<ui::GenericButton*>(helpIcon), static_cast<ui::GenericButton*>(music),
                               static_cast<ui::GenericButton*>(quitIcon)})
    Below(b, play);

  eng::GameObject* notice = AddPanel(engine, nullptr, "CantLoginToGameServiceslDialog", {0, st.pick(-3.1f, -4.2f), -1}, 7.2f, 0.9f);
  eng::GameObject* noticeText = engine.CreateObject("Text", notice);
  noticeText->transform().SetLocalPosition({0, 0, -0.05f});
  AddText(noticeText, eng::Tr("Could not sign in to the game service"), 0.34f);

  controllerObject->AddComponent<ui::ButtonController>();
  auto* controller = controllerObject->AddComponent<::screens::TitleScreenController>();
  controller->activeButton = play;
  controller->quitButton = quitIcon->gameObject();
  controller->shouldHandlePause = true;  // the ad rules for minimising and restoring
}

}  // namespace content::screens
