#include "content/screens/screens.h"
#include "engine/core/engine.h"

namespace content::screens {

void RegisterMenuScreens(eng::Engine& engine) {
  engine.RegisterScene(kFirstScreen, [](eng::Engine& e) { BuildSplashScreen(e); });
  engine.RegisterScene("LoadingScene", [](eng::Engine& e) { BuildLoadingScreen(e, "TitleScene"); });
  engine.RegisterScene(kWinGameScreen, [](eng::Engine& e) { BuildWinGameScreen(e); });
  // The level selection's own loading screen; nothing names its next screen, so
  // it opens the level selection unless a screen was asked for before.
  engine.RegisterScene("LoadingLevelSelectScene", [](eng::Engine& e) { BuildLoadingScreen(e, "LevelSelectScene"); });
  engine.RegisterScene("TitleScene", [](eng::Engine& e) { BuildTitleScreen(e); });
  engine.RegisterScene("WorldSelectScene", [](eng::Engine& e) { BuildWorldSelectScreen(e); });
  engine.RegisterScene("LevelSelectScene", [](eng::Engine& e) { BuildLevelSelectScreen(e); });
  engine.RegisterScene("CardSetSelectScene", [](eng::Engine& e) { BuildCardSetSelectScreen(e); });
  engine.RegisterScene("HelpScene", [](eng::Engine& e) { BuildHelpScreen(e); });
  engine.RegisterScene("StatisticsScene", [](eng::Engine& e) { BuildStatisticsScreen(e); });
}

}  // namespace content::screens
