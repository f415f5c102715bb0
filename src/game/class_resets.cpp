#include "game/class_resets.h"

#include "ads/admob_app_open_ad_manager.h"
#include "ads/admob_controller.h"
#include "ads/admob_listener.h"
#include "ads/ads_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/interstitial_wait_canvas.h"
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
#include "screens/game_screen_controller.h"
#include "screens/generic_game_settings.h"
#include "screens/loading_screen_controller.h"
#include "screens/screen_ad_pacing.h"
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
  engine.AddClassReset(&AdMobController::ResetClassState);
  engine.AddClassReset(&AdMobListener::ResetClassState);
  engine.AddClassReset(&AdMobAppOpenAdManager::ResetClassState);
  engine.AddClassReset(&AdsController::ResetClassState);
  engine.AddClassReset(&InterstitialAdListener::ResetClassState);
  engine.AddClassReset(&InterstitialWaitCanvas::ResetClassState);
  engine.AddClassReset(&GenericGameSettings::ResetClassState);
  engine.AddClassReset(&ScreenAdPacing::ResetClassState);
  engine.AddClassReset(&ScreenController::ResetClassState);
  engine.AddClassReset(&GenericDialogController::ResetClassState);
  engine.AddClassReset(&GameScreenController::ResetClassState);
  engine.AddClassReset(&GDPRDialogController::ResetClassState);
  engine.AddClassReset(&GDPRBlackArea::ResetClassState);
  engine.AddClassReset(&PolicyLink::ResetClassState);
}
