/*
 * Gives the engine the static reset functions of the screen classes that keep class-wide state.
 */
#include "screens/class_resets.h"

#include "engine/core/engine.h"
#include "screens/game_screen_controller.h"
#include "screens/generic_dialog_controller.h"
#include "screens/generic_game_settings.h"
#include "screens/loading_screen_controller.h"
#include "screens/screen_ad_pacing.h"
#include "screens/screen_controller.h"
#include "screens/statistics_screen_controller.h"

namespace screens {

// Nothing is reset by this call itself; it only hands over function addresses.
// GameScreenController, for one, clears its static instance this way.
void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&LoadingScreenController::ResetClassState);
  engine.AddClassReset(&GenericGameSettings::ResetClassState);
  engine.AddClassReset(&ScreenAdPacing::ResetClassState);
  engine.AddClassReset(&ScreenController::ResetClassState);
  engine.AddClassReset(&GenericDialogController::ResetClassState);
  engine.AddClassReset(&GameScreenController::ResetClassState);
  engine.AddClassReset(&StatisticsScreenController::ResetClassState);
}

}  // namespace screens
