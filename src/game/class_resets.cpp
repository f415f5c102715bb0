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
#include "game/card_pace.h"
#include "game/game_event_manager.h"
#include "layout/debug_new.h"
#include "layout/quit_shortcut.h"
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

namespace game {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&GameEventManager::ResetClassState);
  engine.AddClassReset(&progress::LevelManager::ResetClassState);
  engine.AddClassReset(&audio::SoundFxManager::ResetClassState);
  engine.AddClassReset(&audio::MusicManager::ResetClassState);
  engine.AddClassReset(&cards::Card::ResetClassState);
  engine.AddClassReset(&layout::Util::ResetClassState);
  // Touch mode follows the device used last on every screen and dialog, not only
  // where a scene holds a Util.
  engine.inputRead.Subscribe(&layout::Util::FollowInputDevice);
  engine.AddClassReset(&layout::DebugNEW::ResetClassState);
  engine.AddClassReset(&screens::LoadingScreenController::ResetClassState);
  engine.AddClassReset(&services::GameServicesManager::ResetClassState);
  engine.AddClassReset(&ui::ScorePopupItem::ResetClassState);
  engine.AddClassReset(&ads::AdMobController::ResetClassState);
  engine.AddClassReset(&ads::AdMobListener::ResetClassState);
  engine.AddClassReset(&ads::AdMobAppOpenAdManager::ResetClassState);
  engine.AddClassReset(&ads::AdsController::ResetClassState);
  engine.AddClassReset(&ads::InterstitialAdListener::ResetClassState);
  engine.AddClassReset(&ads::InterstitialWaitCanvas::ResetClassState);
  engine.AddClassReset(&screens::GenericGameSettings::ResetClassState);
  engine.AddClassReset(&screens::ScreenAdPacing::ResetClassState);
  engine.AddClassReset(&screens::ScreenController::ResetClassState);
  engine.AddClassReset(&ui::GenericDialogController::ResetClassState);
  engine.AddClassReset(&screens::GameScreenController::ResetClassState);
  engine.AddClassReset(&consent::GDPRDialogController::ResetClassState);
  engine.AddClassReset(&consent::GDPRBlackArea::ResetClassState);
  engine.AddClassReset(&consent::PolicyLink::ResetClassState);
  engine.AddClassReset(&CardPace::ResetClassState);
  engine.inputRead.Subscribe(&layout::QuitShortcut::Check);
}

}  // namespace game
