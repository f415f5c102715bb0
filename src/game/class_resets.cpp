#include "game/class_resets.h"

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "cards/card.h"
#include "consent/gdpr_dialog.h"
#include "consent/gdpr_dialog_controller.h"
#include "consent/policy_link.h"
#include "engine/core/engine.h"
#include "game/game_event_manager.h"
#include "layout/debug_new.h"
#include "layout/util.h"
#include "progress/level_manager.h"
#include "screens/loading_screen_controller.h"
#include "screens/screen_controller.h"
#include "services/game_services_manager.h"
#include "ui/generic_dialog_controller.h"
#include "ui/score_popup_item.h"

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&GameEventManager::ResetClassState);
  engine.AddClassReset(&LevelManager::ResetClassState);
  engine.AddClassReset(&SoundFxManager::ResetClassState);
  engine.AddClassReset(&MusicManager::ResetClassState);
  engine.AddClassReset(&cards::Card::ResetClassState);
  engine.AddClassReset(&Util::ResetClassState);
  engine.AddClassReset(&DebugNEW::ResetClassState);
  engine.AddClassReset(&LoadingScreenController::ResetClassState);
  engine.AddClassReset(&GameServicesManager::ResetClassState);
  engine.AddClassReset(&ScorePopupItem::ResetClassState);
  engine.AddClassReset(&ScreenController::ResetClassState);
  engine.AddClassReset(&GenericDialogController::ResetClassState);
  engine.AddClassReset(&GDPRDialogController::ResetClassState);
  engine.AddClassReset(&GDPRBlackArea::ResetClassState);
  engine.AddClassReset(&PolicyLink::ResetClassState);
}
