#pragma once
// The title screen, the game's main menu: play (world selection), a quick game on
// the first board, the day's daily deal, the level list, help, the game service's sign-in, leaderboards
// and achievements, and quit. Its corner icons stay inside the display's safe
// area, within a centred band no wider than 5.75 times its height.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
class GameObject;
}

namespace services {
class GameServicesManager;
}

namespace screens {

class TitleScreenController : public ScreenController {
 public:
  static constexpr float kWidestAspectRatio = 5.75f;
  // The corner icons' distance from the band's edges, in halves of the quit
  // button's size (its focus ring reaches that far outside it).
  static constexpr float kCornerMargin = 0.4f;

  eng::Ref<services::GameServicesManager> gameServicesManager;
  eng::Ref<eng::GameObject> cantLoginToGameServiceslDialog;
  eng::Ref<eng::GameObject> quitButton;  // the corner quit icon
  // Half the width and height of the corner quit icon ("QuitIcon", not the menu's
  // Quit), measured when the screen is made: the corner icons, all of its size, are
  // spaced and kept off the edges by them.
  float quitButtonWidth = 0;
  float quitButtonHeight = 0;
  // The widest usable band, width over height; a pillar box's ratio replaces it.
  float widestAspectRatio = kWidestAspectRatio;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void AdjustPositions() override;
  void HandleButtonClick(ui::GenericButton* button) override;
  void OnGameServicesSignInFailed();

  // The safe area's left and right edges, narrowed to a centred band of at most
  // `widest` times its height.
  static void UsableBand(eng::Rect safeArea, float widest, float& left, float& right);

 private:
  bool subscribed_ = false;
};

}  // namespace screens
