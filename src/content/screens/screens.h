#pragma once
// The menu screens around the boards, each built by its own file.
namespace eng {
class Engine;
}

namespace content::screens {

// The screen the application opens on.
inline constexpr const char* kFirstScreen = "SplashScene";

void BuildSplashScreen(eng::Engine& engine);
// Starts drawing the first screen's backdrop and logo on worker threads for the
// display's present size, for BuildSplashScreen to take.
void StartSplashArt(eng::Engine& engine);
void BuildLoadingScreen(eng::Engine& engine, const char* firstSceneName);
void BuildTitleScreen(eng::Engine& engine);
void BuildWorldSelectScreen(eng::Engine& engine);
void BuildLevelSelectScreen(eng::Engine& engine);
void BuildCardSetSelectScreen(eng::Engine& engine);
void BuildHelpScreen(eng::Engine& engine);
void BuildStatisticsScreen(eng::Engine& engine);
// No screen of the flow opens it; it is there for a player who has won it all.
inline constexpr const char* kWinGameScreen = "WinGameScene";
void BuildWinGameScreen(eng::Engine& engine);

// Registers every menu screen by its screen name.
void RegisterMenuScreens(eng::Engine& engine);

}  // namespace content::screens
