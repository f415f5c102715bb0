/*
 * Runs the paged world selection and keeps page, focus and swiping plane in step. Start applies
 * the unlock rule, finds the page and button of the world last played, and then sets up the button
 * controller. After that the paging buttons, and a focus moved without touch, bring pages in
 * through GotoPage, which slides the plane and updates the plane's own record. Pages count from 1
 * here but from 0 in the plane's currentPageIndex.
 */
#include "screens/world_select_screen_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "layout/util.h"
#include "progress/daily_deal.h"
#include "screens/world_button.h"
#include "screens/world_progress.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "screens/generic_dialog_controller.h"
#include "ui/swiping_plane.h"

namespace screens {

namespace {

// What one paging button does: the page it opens and the name of the world button that takes the
// focus there.
struct PagingRoute {
  const char* button;
  int page;
  const char* focus;
};
// Each focus world must lie on the page of its own row, or FollowFocus would turn to another page
// at once: world 15 is on page (15 - 1) / 10 + 1 = 2, as PrevButton2 needs.
constexpr PagingRoute kPaging[] = {
    {"NextButton", 2, "11"}, {"NextButton2", 3, "21"}, {"NextButton3", 4, "31"},
    {"PrevButton", 1, "5"},  {"PrevButton2", 2, "15"}, {"PrevButton3", 3, "25"},
};

bool BackPressed(bool withHomeAndMenu) {
  return ScreenController::BackKeyDown() || (withHomeAndMenu && ScreenController::HomeKeyDown());
}

}  // namespace

void WorldSelectScreenController::Awake() {
  ScreenController::Awake();
  HandleMessage("OnFitCameraToTargetResizeEvent", [this](const eng::Value&) { AdjustPositions(); });
}

void WorldSelectScreenController::Start() {
  eng::Engine& e = eng::Engine::Get();
  ScreenController::Start();
  // A world's board chosen here is the world's, not the day's deal.
  progress::DailyDeal::active = false;
  // A fresh screen has no dialog up. Only here: a layout after a resize keeps the
  // record of a dialog that is still shown.
  screens::GenericDialogController::ClearVisibleDialogs();
  AdjustPositions();
  world_progress::ApplyUnlockRule();
  if (!swipingPlane)
    if (eng::GameObject* plane = e.Find("WorldScrollingPlane")) swipingPlane = plane->GetComponent<ui::SwipingPlane>();
  // With nothing stored this is world 1; a stored 57 is read as 40, which opens page 4.
  const int lastPlayed = world_progress::ClampWorld(eng::PlayerPrefs::GetInt("lastPlayedBoardNumber", 1));
  if (swipingPlane) {
    activePageNumber = world_progress::PageOfWorld(lastPlayed);
    swipingPlane->FocusToPageNumber(activePageNumber, 0, false);
  }
  // The focus starts on the world played last.
  if (eng::GameObject* last = e.Find(std::to_string(lastPlayed)))
    if (auto* b = last->GetComponent<ui::GenericButton>()) activeButton = b;
  buttonController = gameObject()->GetComponent<ui::ButtonController>();
  if (buttonController) {
    // The plane's buttons are added before the controller is activated, since the button chosen
    // above may be one of them.
    if (eng::GameObject* plane = e.Find("WorldScrollingPlane")) buttonController->AddButtons(plane);
    ActivateButtonController();
  }
  SetupAds();
  e.targetFrameRate = TARGET_FRAMERATE;
  eng::Time::SetTimeScale(1);
}

// The flag is ignored: the banner is hidden whichever value arrives.
void WorldSelectScreenController::OnApplicationPause(bool /*paused*/) { HideBannerAd(); }

void WorldSelectScreenController::Update() {
  ui::SectionController::Update();
  FollowFocus();
  if (BackPressed(true)) eng::Engine::Get().LoadScene("TitleScene");
}

// Acts only when the focus has changed since the last frame, so a player who swipes to another
// page is not pulled back while the focus rests.
void WorldSelectScreenController::FollowFocus() {
  if (!buttonController || !swipingPlane) return;
  ui::GenericButton* focused = buttonController->activeButton.get();
  if (focused == lastFocused_.get()) return;
  lastFocused_ = focused;
  auto* world = dynamic_cast<WorldButton*>(focused);
  // The cast gives null for no focus and for buttons that are not worlds, such as the paging ones;
  // neither turns the page.
  if (!world || layout::Util::IsTouchDetected()) return;
  const int page = world_progress::PageOfWorld(world->worldNo);
  // Moving from world 10 to 11 with currentPageIndex 0 compares page 2 with 1 and brings page 2
  // in.
  if (page != swipingPlane->currentPageIndex + 1) GotoPage(page);
}

void WorldSelectScreenController::AdjustPositions() {
  ui::SectionController::AdjustPositions();
  eng::Engine& e = eng::Engine::Get();
  if (eng::GameObject* bar = e.Find("WorldScrollingPlaneBottomBar")) {
    const bool touch = layout::Util::IsTouchDetected();
    if (eng::GameObject* tv = bar->FindChild("TV")) tv->SetActive(!touch);
    if (eng::GameObject* nonTv = bar->FindChild("NonTV")) nonTv->SetActive(touch);
  }
  if (cantPlayLevelDialog) {
    // Must come before topPosition and bottomPosition are read below. The dialog goes midway
    // between them: 6 and -4 give y = 1.
    MeasureSafeArea(false);
    eng::Vec3 p = cantPlayLevelDialog->transform().position();
    p.y = (topPosition.y + bottomPosition.y) / 2;
    cantPlayLevelDialog->transform().SetPosition(p);
  }
}

void WorldSelectScreenController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  eng::Engine& e = eng::Engine::Get();
  const std::string& name = button->gameObject()->name();
  if (name == "BackButton") {
    e.LoadScene("TitleScene");
    return;
  }
  for (const PagingRoute& r : kPaging) {
    if (name != r.button) continue;
    GotoPage(r.page);
    button->Unhighlight();
    // GotoPage has already updated the plane's index, so FollowFocus finds this world's page
    // current and starts no second slide.
    if (eng::GameObject* target = e.Find(r.focus))
      if (buttonController) buttonController->SetActiveButton(target->GetComponent<ui::GenericButton>());
    return;
  }
}

void WorldSelectScreenController::GotoPage(int pageNumber) {
  activePageNumber = pageNumber;
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* page = e.Find("Page" + std::to_string(pageNumber));
  eng::GameObject* plane = e.Find("WorldScrollingPlane");
  if (!page || !plane) return;
  const eng::Transform& t = page->transform();
  // A scale of 0 counts as 1, which keeps the division below finite.
  const float scaleX = t.localScale().x != 0 ? t.localScale().x : 1;
  eng::Tween::StopAll(plane);
  // The plane moves opposite to the page's offset to bring the page in: a local x of 30 at scale
  // 1.5 sends the plane to -20.
  eng::Tween::MoveX(plane, -(t.localPosition().x / scaleX), kPageSeconds).SetEase(eng::Ease::OutBack);
  // Keep the plane's own page in step, or its next tap would re-centre the old page.
  if (swipingPlane) {
    swipingPlane->currentPageIndex = pageNumber - 1;
    swipingPlane->currentTarget = page;
  }
}

}  // namespace screens
