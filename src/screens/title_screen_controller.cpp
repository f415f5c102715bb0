/*
 * Sends each menu click to its scene or service and keeps the corner icons inside the usable part
 * of the display. Awake measures the quit icon and subscribes to failed sign-ins, so it has to run
 * before AdjustPositions, which spaces the icons by that measure. Clicks pass their choice on
 * through statics of LevelManager, DailyDeal and the loading screen, which are set before the
 * scene is loaded. OnDestroy takes the subscription back.
 */
#include "screens/title_screen_controller.h"

#include "audio/music_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "layout/util.h"
#include "progress/daily_deal.h"
#include "progress/level_manager.h"
#include "screens/level_select_screen_controller.h"
#include "screens/loading_screen_controller.h"
#include "screens/statistics_screen_controller.h"
#include "services/game_services_manager.h"
#include "ui/generic_button.h"
#include "screens/generic_dialog_controller.h"

namespace screens {

namespace {
// A collider's extents are already half its size. Without an object or a collider the result is
// zero, and the margins worked out from it shrink to nothing.
eng::Vec3 HalfSize(const eng::GameObject* o) {
  const auto* c = o ? o->GetComponent<eng::Collider>() : nullptr;
  return c ? c->bounds().extents : eng::Vec3{};
}
}  // namespace

void TitleScreenController::Awake() {
  // Replaces the screen base's creation step.
  if (!quitButton) quitButton = eng::Engine::Get().Find("QuitIcon");
  const eng::Vec3 half = HalfSize(quitButton.get());
  quitButtonWidth = half.x;
  quitButtonHeight = half.y;
  gameServicesManager = services::GameServicesManager::GetInstance();
  if (gameServicesManager) {
    // The callback captures this, so it is registered under this as owner; OnDestroy removes it by
    // that owner, or a later failure would call into a destroyed controller.
    gameServicesManager->OnSignInFailedEvent.Subscribe([this] { OnGameServicesSignInFailed(); }, this);
    subscribed_ = true;
  }
  HandleMessage("OnFitCameraToTargetResizeEvent", [this](const eng::Value&) { AdjustPositions(); });
}

void TitleScreenController::OnDestroy() {
  if (subscribed_ && gameServicesManager) gameServicesManager->OnSignInFailedEvent.UnsubscribeOwner(this);
}

void TitleScreenController::Start() {
  ScreenController::Start();
  layout::Util::AdjustPixelDragThreshold();
  screens::GenericDialogController::ClearVisibleDialogs();
  eng::Time::SetTimeScale(1);
  if (audio::MusicManager* m = audio::MusicManager::GetInstance()) m->SwapToDefaultMusic();
  AdjustPositions();
  HideBannerAd();
  eng::Engine::Get().targetFrameRate = TARGET_FRAMERATE;
  ActivateButtonController();
}

void TitleScreenController::Update() {
  ui::SectionController::Update();  // lays out again when the display changed size
  using eng::InputQuery;
  if (InputQuery::GetKeyDown(eng::Key::Escape) || InputQuery::GetKeyDown(eng::Key::JoystickButton2) ||
      InputQuery::GetButtonDown("BButton"))
    layout::Util::CustomApplicationQuit();
}

// A safe area 1200 wide and 200 high has a ratio of 6, over a limit of 5.75: the band becomes 200
// * 5.75 = 1150 wide and, centred on 600, runs from 25 to 1175. A narrower area keeps its own
// edges, and the height test avoids a division by zero.
void TitleScreenController::UsableBand(eng::Rect safe, float widest, float& left, float& right) {
  left = safe.xMin();
  right = safe.xMax();
  if (safe.height > 0 && safe.width / safe.height > widest) {
    const float usable = safe.height * widest;
    left = safe.center().x - usable / 2;
    right = safe.center().x + usable / 2;
  }
}

void TitleScreenController::AdjustPositions() {
  ui::SectionController::AdjustPositions();
  eng::Engine& e = eng::Engine::Get();
  // Searched with inactive objects included, because the next line hides the notice and a later
  // layout has to find it again. A new layout therefore also closes a notice that is showing.
  cantLoginToGameServiceslDialog = e.FindIncludingInactive("CantLoginToGameServiceslDialog");
  if (cantLoginToGameServiceslDialog) cantLoginToGameServiceslDialog->SetActive(false);

  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  const eng::Rect safe = e.display().safeArea();
  float left = 0, right = 0;
  UsableBand(safe, widestAspectRatio, left, right);
  // The corners supply x and y alone; the icons' depth comes from the icons themselves.
  const eng::Vec3 leftTop = cam->ScreenToWorldPoint({left, safe.yMax(), 0});
  const eng::Vec3 rightTop = cam->ScreenToWorldPoint({right, safe.yMax(), 0});
  // The icons keep off the edges by a margin that holds their focus rings whole,
  // and a little apart from each other.
  const float margin = quitButtonHeight * kCornerMargin, gap = quitButtonWidth * kCornerMargin;
  // Positions are centres, so half the height is added to the margin: with a half height of 10 the
  // margin is 4, the centre lies 14 below the top and the icon's upper edge 4 below it.
  const float y = rightTop.y - margin - quitButtonHeight;
  float z = 0;
  if (quitButton) {
    z = quitButton->transform().position().z;
    quitButton->transform().SetPosition({rightTop.x - margin - quitButtonWidth, y, z});
  }
  // Its centre is two half widths and the gap to the left of the quit icon's. With half widths of
  // 10 the gap is 4 and the centres are 24 apart, which leaves 4 between the edges. It also takes
  // the quit icon's depth, or 0 if there is none.
  if (eng::GameObject* music = e.Find("MusicToggle"))
    music->transform().SetPosition({rightTop.x - margin - 3 * quitButtonWidth - gap, y, z});
  if (eng::GameObject* help = e.Find("HelpIcon")) {
    const float hz = help->transform().position().z;
    // Uses the help icon's own half width, but shares the row's height with the others.
    help->transform().SetPosition({leftTop.x + margin + HalfSize(help).x, y, hz});
  }
}

void TitleScreenController::OnGameServicesSignInFailed() {
  eng::GameObject* notice = cantLoginToGameServiceslDialog.get();
  // The notice is first looked up in AdjustPositions, so a failure reported before Start has
  // nothing to show.
  if (!notice) return;
  notice->SetActive(true);
  // Ends a punch still running from an earlier failure, so that two tweens don't drive the scale
  // at once.
  eng::Tween::StopAll(notice);
  eng::Tween::PunchScale(notice, {0.3f, 0.3f, 0.3f}, 6);
}

void TitleScreenController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  // Cleared for any button, so a quick game or daily deal chosen earlier doesn't carry over into
  // another choice; the branches that want one set it again.
  progress::LevelManager::doQuickGame = false;
  progress::DailyDeal::active = false;
  const std::string& name = button->gameObject()->name();
  eng::log::Info("TitleScreenController::HandleButtonClick {}", name);
  if (name == "PlayButton") {
    progress::LevelManager::worldNumber = 1;
    progress::LevelManager::doQuickGame = false;
    LoadingScreenController::GoThrough("WorldSelectScene");
  } else if (name == "QuickGameButton") {
    progress::LevelManager::worldNumber = 1;
    progress::LevelManager::doQuickGame = true;
    // The board's name is derived from worldNumber, so the number has to be set first.
    progress::LevelManager::boardName = progress::LevelManager::BoardNameOf(progress::LevelManager::worldNumber);
    LoadingScreenController::GoThrough(progress::LevelManager::boardName);
  } else if (name == "DailyDealButton") {
    // Today's board, as the date chooses it; the deal on it comes from the date too.
    const progress::CalendarDate today = progress::DailyDeal::Today();
    // Set after the reset at the top and before the load, so the board scene finds it in place.
    progress::DailyDeal::active = true;
    progress::LevelManager::worldNumber = progress::DailyDeal::BoardOf(today);
    progress::LevelManager::boardName = progress::LevelManager::BoardNameOf(progress::LevelManager::worldNumber);
    eng::log::Info("TitleScreenController: the daily deal of {} is on {}", today.ToString(),
                   progress::LevelManager::boardName);
    LoadingScreenController::GoThrough(progress::LevelManager::boardName);
  } else if (name == "Stage2Button") {
    progress::LevelManager::worldNumber = 2;
    // The level list's loading screen opens its own first screen when no other is
    // named; a name left over from an earlier trip (the help screen, a board)
    // would send this button there instead.
    LoadingScreenController::nextSceneName.clear();
    LevelSelectScreenController::returnSceneName = "TitleScene";
    eng::Engine::Get().LoadScene("LoadingLevelSelectScene");
  } else if (name == "StatisticsButton") {
    StatisticsScreenController::OpenFrom("TitleScene");
  } else if (name == "HelpButton" || name == "HelpIcon") {
    LoadingScreenController::GoThrough("HelpScene");
  } else if (name == "QuitButton" || name == "QuitIcon") {
    layout::Util::CustomApplicationQuit();
  } else if (name == "LoginGameServiceButton") {
    // Without a services manager this button and the two below do nothing.
    if (gameServicesManager) gameServicesManager->OnLoginButtonClicked();
  } else if (name == "LeaderboardButton") {
    if (gameServicesManager) gameServicesManager->OnLeaderboardButtonClicked();
  } else if (name == "AchievementButton") {
    if (gameServicesManager) gameServicesManager->OnAchievementButtonClicked();
  }
}

}  // namespace screens
