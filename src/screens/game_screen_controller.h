#pragma once
// The controller of every board screen. It ties the game's events to the screen:
// pauses and resumes the game clock, feeds the elapsed time to the top bar, opens
// and closes the options dialog from the back keys, records a finished deal in the
// statistics and shows the end-of-level or lost-level dialog, and keeps the
// camera, the board and the top bar laid out for the display.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
class GameObject;
}

namespace ui {
class GGUIButton;
}
namespace game {
class TripeaksGame;
}

namespace screens {

class EndLevelDialogController;
class LeaveDealDialogController;
class LostLevelDialogController;
class OptionsDialogController;
class TopBar;
class TutorialDialogsController;

class GameScreenController : public ScreenController {
 public:
  static inline const std::string kGameplayGuiTemplate = "GameplayGUI";
  // The page the tutorial opens on.
  static inline const std::string kTutorialPage = "HowToPlay";
  // Stored once the tutorial has come up over a player's first deal; the
  // options dialog's "HOW TO PLAY" brings it back.
  static inline const std::string kTutorialSeenKey = "hasSeenTutorial";

  static eng::Ref<GameScreenController> instance;
  static void ResetClassState();

  eng::Ref<game::TripeaksGame> gameScript;
  eng::Ref<TopBar> topBar;
  eng::Ref<LostLevelDialogController> lostLevelDialogController;
  eng::Ref<EndLevelDialogController> endLevelDialogController;
  eng::Ref<OptionsDialogController> optionsDialogController;
  eng::Ref<TutorialDialogsController> tutorialDialogsController;
  eng::Ref<LeaveDealDialogController> leaveDealDialogController;
  eng::Ref<eng::GameObject> optionsButton;
  eng::Ref<eng::GameObject> pausedText;
  // The immediate-mode button on "PausedText" that goes on with the deal.
  eng::Ref<ui::GGUIButton> unpauseButton;
  int score = 0;
  std::vector<std::string> objectStartedEventObjectNamesToWaitFor;
  float initialCameraOrthographicSize = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnObjectStartedEvent(eng::GameObject* object);
  void Pause();
  void Unpause();
  void ShowTutorial(const std::string& sectionName);
  void ShowGameWinScreen();
  void ShowGameLostScreen();
  void SetTime(float timeInMiliseconds);
  void SetScore(int newScore);
  void HandleButtonClick(ui::GenericButton* button) override;
  void AdjustPositions() override;

  // The world number of a board screen's name ("B12" -> 12); 0 when the part after
  // the first letter is not a number.
  static int WorldNumberOfScreen(const std::string& screenName);

  std::string DumpState() const override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnGameInitialize();
  void OnGameStart();
  void OnGameOverWin();
  void OnGameOverLost();
  void HideOptionsForTheEnd();
  void HandleBackAction();
  bool AnyEndDialogVisible() const;
  void ShowPausedText(bool show);
  void OnUnpauseButtonPressed();
  // Over the area the collider of "PausedText" marks, as the GUI camera shows it.
  void LayOutUnpauseButton();
  // The tutorial comes up when the player's very first deal begins.
  void ShowTutorialOnFirstDeal();
  bool tutorialChecked_ = false;
  // The best daily deal score before the win being shown; -1 before any.
  int dailyBestBefore_ = -1;
};

}  // namespace screens
