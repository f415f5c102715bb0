/*
 * Ties the board to its surroundings: top bar, dialogs, pause, music and the recording of results.
 * Awake finds the parts and subscribes to GameEventManager; Start sets the world and reports
 * itself, and once the last awaited object has reported, the game is initialised and started. From
 * then on events drive the pause and the end of the deal, while Update feeds the clock, reads the
 * keys and watches the display size. A finished deal is recorded first, then shown in its dialog,
 * then saved to disk.
 */
#include "screens/game_screen_controller.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_game.h"
#include "layout/util.h"
#include "progress/daily_deal.h"
#include "progress/level_manager.h"
#include "progress/result_history.h"
#include "screens/end_level_dialog_controller.h"
#include "screens/leave_deal_dialog_controller.h"
#include "screens/lost_level_dialog_controller.h"
#include "screens/options_dialog_controller.h"
#include "screens/top_bar.h"
#include "screens/tutorial_dialogs_controller.h"
#include "ui/generic_button.h"
#include "screens/generic_dialog_controller.h"
#include "ui/ggui_button.h"

namespace screens {

// Set in Awake and emptied in OnDestroy or by the class reset.
eng::Ref<GameScreenController> GameScreenController::instance;

void GameScreenController::ResetClassState() { instance.reset(); }

namespace {

template <typename T>
T* ComponentOn(const char* objectName) {
  // Inactive objects are searched too, since a dialog may be switched off when it is looked up.
  eng::GameObject* o = eng::Engine::Get().FindIncludingInactive(objectName);
  return o ? o->GetComponent<T>() : nullptr;
}

// The pointer leads into the mesh's own string, so it holds only while the mesh lives and its text
// is unchanged; DumpState copies it at once.
const char* TextOf(const eng::Ref<eng::TextMesh>& t) { return t ? t->text.c_str() : ""; }

}  // namespace

// Skips the first character and wants nothing but a number after it: "X12" gives 12, while "X1a"
// gives 0 because parsing stops before the end. A name of one character, or a number too big for
// int, gives 0 as well.
int GameScreenController::WorldNumberOfScreen(const std::string& screenName) {
  if (screenName.size() < 2) return 0;
  int n = 0;
  const char* first = screenName.data() + 1;
  const char* last = screenName.data() + screenName.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  return ec == std::errc() && end == last ? n : 0;
}

void GameScreenController::Awake() {
  instance = this;
  eng::Engine& e = eng::Engine::Get();
  gameScript = e.FindObjectOfType<game::TripeaksGame>(true);
  // The template is created only when the scene does not hold it yet, and before the lookups
  // below, which search for the dialogs and the top bar it brings.
  if (!e.FindIncludingInactive(kGameplayGuiTemplate) &&
      !e.Instantiate(kGameplayGuiTemplate, eng::Vec3{0, 0, 0}, eng::Quat::Identity()))
    eng::log::Error("GameScreenController::Awake no \"{}\" template; the board has no top bar or dialogs",
                    kGameplayGuiTemplate);
  // Here and below, a reference that is already set wins over the lookup by name.
  if (!lostLevelDialogController) lostLevelDialogController = ComponentOn<LostLevelDialogController>("LostLevelDialog");
  if (!endLevelDialogController) endLevelDialogController = ComponentOn<EndLevelDialogController>("EndLevelDialog");
  if (!optionsDialogController) optionsDialogController = ComponentOn<OptionsDialogController>("OptionsDialog");
  if (!tutorialDialogsController)
    tutorialDialogsController = ComponentOn<TutorialDialogsController>("TutorialDialog");
  if (!leaveDealDialogController)
    leaveDealDialogController = ComponentOn<LeaveDealDialogController>("LeaveDealDialog");
  if (!optionsButton)
    if (eng::GameObject* bar = e.FindIncludingInactive("TopBar")) optionsButton = bar->FindChild("OptionsButton");
  Subscribe();
  // The objects that must report before the game starts, this screen among them. Their order does
  // not matter, but the names must match exactly: a name that is never reported holds the start
  // back.
  objectStartedEventObjectNamesToWaitFor = {"Runner", "TopBar", "tGame", gameObject()->name()};
}

// Dropping the old subscriptions first means a second call leaves one handler for each event, not
// two.
void GameScreenController::Subscribe() {
  Unsubscribe();
  game::GameEventManager::GameStart.Subscribe([this] { OnGameStart(); }, this);
  game::GameEventManager::GameOverLost.Subscribe([this] { OnGameOverLost(); }, this);
  game::GameEventManager::GameOverWin.Subscribe([this] { OnGameOverWin(); }, this);
  game::GameEventManager::GameInitialize.Subscribe([this] { OnGameInitialize(); }, this);
  // A dialog that pauses the deal says so itself; the pause key's text goes.
  game::GameEventManager::GamePause.Subscribe(
      [this] {
        Pause();
        ShowPausedText(false);
      },
      this);
  game::GameEventManager::GameUnpause.Subscribe([this] { Unpause(); }, this);
  game::GameEventManager::ObjectStarted.Subscribe([this](eng::GameObject* o) { OnObjectStartedEvent(o); }, this);
}

void GameScreenController::Unsubscribe() {
  game::GameEventManager::GameStart.UnsubscribeOwner(this);
  game::GameEventManager::GameOverLost.UnsubscribeOwner(this);
  game::GameEventManager::GameOverWin.UnsubscribeOwner(this);
  game::GameEventManager::GameInitialize.UnsubscribeOwner(this);
  game::GameEventManager::GamePause.UnsubscribeOwner(this);
  game::GameEventManager::GameUnpause.UnsubscribeOwner(this);
  game::GameEventManager::ObjectStarted.UnsubscribeOwner(this);
}

// The handlers capture this object's raw pointer, so they must not outlive it.
void GameScreenController::OnDisable() { Unsubscribe(); }

void GameScreenController::OnDestroy() {
  game::GameEventManager::RemoveAllDelegates();
  // The pause button's delegate holds this pointer as well, and Unsubscribe covers only the game
  // events.
  if (ui::GGUIButton* b = unpauseButton.get()) b->OnPressDelegate.UnsubscribeOwner(this);
  // However the board is left, the next screen does not start with a stopped clock.
  if (isPaused || eng::Time::timeScale() == 0) eng::Time::SetTimeScale(1);
  // Emptied only while it still names this screen, so that a successor that has already set itself
  // in Awake is not wiped out.
  if (instance.get() == this) instance.reset();
}

void GameScreenController::Start() {
  eng::Engine& e = eng::Engine::Get();
  // AdjustPositions goes back to this size at each change of the display, so it has to be taken
  // before the first one.
  if (eng::Camera* cam = eng::Camera::main()) initialCameraOrthographicSize = cam->orthographicSize;
  // The music of the screen before stops; the board's own tune goes on when it
  // already plays (coming back to a board does not restart it).
  audio::MusicManager* music = audio::MusicManager::GetInstance();
  // Worked out once, ahead of StopMusic, because the answer is needed again further down, when the
  // clip to play is chosen.
  const bool ownTunePlays = music && musicAudioClip && music->GetPlayingAudioClip() == musicAudioClip;
  if (music && !ownTunePlays) music->StopMusic();
  // A scene name without a number gives world 0, and RecordResult then keeps no entry for the
  // deal.
  progress::LevelManager::worldNumber = WorldNumberOfScreen(e.activeSceneName());
  if (OptionsDialogController* options = optionsDialogController.get()) options->Show(false);
  pausedText = e.FindIncludingInactive("PausedText");
  // Checking unpauseButton here also keeps a second run from subscribing to the button twice.
  if (eng::GameObject* t = pausedText.get(); t && !unpauseButton) {
    unpauseButton = t->GetComponent<ui::GGUIButton>();
    if (ui::GGUIButton* b = unpauseButton.get())
      b->OnPressDelegate.Subscribe([this] { OnUnpauseButtonPressed(); }, this);
  }
  if (!topBar)
    if (eng::GameObject* bar = e.FindIncludingInactive("TopBar")) topBar = bar->GetComponent<TopBar>();
  // This may be the last report awaited, in which case the game starts inside this call. The top
  // bar and the paused text are therefore looked up above: the start handlers use both.
  game::GameEventManager::TriggerObjectStartedEvent(gameObject());
  if (music && musicAudioClip && !ownTunePlays) music->SwapMusic(musicAudioClip);
  e.targetFrameRate = TARGET_FRAMERATE;
  SetupAds();
  eng::Time::SetTimeScale(1);
  // The board and the top bar lay themselves out as they start; the next layout
  // is for a change of the display.
  lastScreenWidth = e.display().width();
  lastScreenHeight = e.display().height();
}

void GameScreenController::OnObjectStartedEvent(eng::GameObject* object) {
  if (!object) return;
  auto& waiting = objectStartedEventObjectNamesToWaitFor;
  const auto it = std::find(waiting.begin(), waiting.end(), object->name());
  // Once the list is empty the game has started; a later report starts nothing.
  if (it == waiting.end()) return;
  // Removes one entry per report, so the events below fire on the report that empties the list.
  waiting.erase(it);
  if (!waiting.empty()) return;
  // Initialising comes first: it sets time and score to 0 before the start handlers run.
  game::GameEventManager::TriggerGameInitialize();
  game::GameEventManager::TriggerGameStart();
}

void GameScreenController::OnGameInitialize() {
  if (TopBar* bar = topBar.get()) bar->SetTime(0);
  SetScore(0);
}

void GameScreenController::OnGameStart() {
  Unpause();
  ShowPausedText(false);
  if (audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance()) sound->Play(sound->startLevelSound);
}

void GameScreenController::Pause() {
  isPaused = true;
  eng::Time::SetTimeScale(0);
}

void GameScreenController::Unpause() {
  // Every way of resuming passes here, so the text cannot stay behind on a running board.
  ShowPausedText(false);
  isPaused = false;
  eng::Time::SetTimeScale(1);
}

// The section name is not used; the only effect is the pause.
void GameScreenController::ShowTutorial(const std::string& /*sectionName*/) { Pause(); }

void GameScreenController::ShowPausedText(bool show) {
  eng::GameObject* t = pausedText.get();
  // Leaving when nothing changes keeps the focus calls below to real changes, since Unpause and
  // others ask for hiding freely.
  if (!t || t->activeSelf() == show) return;
  t->SetActive(show);
  // Only a key shows it, so the button takes the keyboard and controller focus.
  eng::ImmediateGui& gui = eng::Engine::Get().gui();
  if (show) {
    // Placed before it gets the focus, as the window may have changed since it was last shown.
    LayOutUnpauseButton();
    gui.FocusControl("GGUIButton");
  } else if (gui.GetNameOfFocusedControl() == "GGUIButton") {
    // Given up only while the button holds it, so another control's focus is left alone.
    gui.FocusControl("");
  }
}

void GameScreenController::OnUnpauseButtonPressed() {
  game::GameEventManager::timeSinceLastClick = eng::Time::time();
  // Resuming goes through the event, not straight to Unpause, so that other subscribers hear of it
  // too; this screen's own handler then restarts the clock.
  game::GameEventManager::TriggerGameUnpause();
}

// Lays the GUI button over the text's collider, as the GUI camera sees it. Without the button, the
// collider or the camera the old position stays.
void GameScreenController::LayOutUnpauseButton() {
  ui::GGUIButton* button = unpauseButton.get();
  eng::GameObject* t = pausedText.get();
  eng::GameObject* camObject = eng::Engine::Get().FindIncludingInactive("GUICamera");
  const auto* area = t ? t->GetComponent<eng::BoxCollider2D>() : nullptr;
  const eng::Camera* cam = camObject ? camObject->GetComponent<eng::Camera>() : nullptr;
  if (!button || !area || !cam) return;
  const eng::Bounds b = area->bounds();
  const eng::Vec3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
  // GUI pixels run from the top-left corner.
  const float height = float(eng::Engine::Get().display().height());
  // Screen points count up from the bottom, so the y axis is turned over: with a height of 1080
  // and a box from y 500 to 600, the button's top is 1080 - 600 = 480 and its height 100.
  button->position = {lo.x, height - hi.y, hi.x - lo.x, hi.y - lo.y};
}

// Runs at the start of both endings, so that an options dialog still open does not stand together
// with the end dialog.
void GameScreenController::HideOptionsForTheEnd() {
  if (eng::GameObject* b = optionsButton.get()) b->SetActive(false);
  if (OptionsDialogController* options = optionsDialogController.get(); options && options->IsVisible())
    options->Show(false);
}

namespace {

int PlayedSeconds(const game::TripeaksGame* game) {
  const double seconds = game ? eng::Time::time() - double(game->gameStartTimeInSeconds) : 0;
  // Rounds to the nearest second: 61.4 becomes 61, 61.5 becomes 62. Clamping first turns a
  // negative time into 0 and keeps the value within int for the cast. Without a game the result is
  // 0.
  return int(std::clamp(seconds, 0.0, 1e9) + 0.5);
}

// Into the result list, at the moment the win or loss is counted: a deal counts
// once. A win's score is the one its best score is judged by, bonus included.
void RecordResult(const game::TripeaksGame* game, bool won, int fallbackScore) {
  progress::DealResult r;
  r.world = progress::LevelManager::worldNumber;
  r.won = won;
  // With a score of 900 and a bonus of 300, a win is entered as 1200 and a loss as 900. The
  // fallback is for a board without its game object and carries no bonus.
  r.score = game ? game->score + (won ? game->GetBonusScore() : 0) : fallbackScore;
  r.seconds = PlayedSeconds(game);
  // Valid worlds run from 1 to kWorlds. World 0, from a scene name without a number, ends up here
  // and is only logged.
  if (r.world < 1 || r.world > progress::ResultHistory::kWorlds) {
    eng::log::Warn("GameScreenController: a deal of world {} is not kept in the result list", r.world);
    return;
  }
  progress::ResultHistory::Record(r);
}

// True only for a game that exists, so callers may use the pointer without another null check.
bool IsDailyDeal(const game::TripeaksGame* game) { return game && game->isDailyDeal; }

// The daily deal counts in its own record, never in its board's world.
void RecordDailyResult(const game::TripeaksGame* game, bool won) {
  // Needs a game: both callers get here only after IsDailyDeal has said yes.
  progress::DailyResult r;
  r.date = game->dailyDate;
  r.won = won;
  r.score = game->score + (won ? game->GetBonusScore() : 0);
  r.seconds = PlayedSeconds(game);
  // The log line reports the result that Record hands back as kept, not the one passed in.
  const progress::DailyResult kept = progress::DailyDeal::Record(r);
  eng::log::Info("GameScreenController: the daily deal of {} is {} ({} points, {} s)", kept.date.ToString(),
                 kept.won ? "won" : "not won", kept.score, kept.seconds);
}

// The best score of a won daily deal before this one.
int BestDailyScore() {
  // Results that were not won are passed over, and with no win at all the best is 0.
  int best = 0;
  for (const progress::DailyResult& r : progress::DailyDeal::Load())
    if (r.won) best = std::max(best, r.score);
  return best;
}

}  // namespace

void GameScreenController::OnGameOverWin() {
  HideOptionsForTheEnd();
  game::TripeaksGame* game = gameScript.get();
  if (IsDailyDeal(game)) {
    // Read before this win is recorded; afterwards the list could already hold it, and the dialog
    // would show the new score as the one to beat.
    dailyBestBefore_ = BestDailyScore();
    RecordDailyResult(game, true);
  } else {
    progress::LevelManager::AddWinningGame(progress::LevelManager::worldNumber);
    RecordResult(game, true, score);
  }
  ShowGameWinScreen();
  // On disk at once: a power cut during the win dialog keeps the win and its score.
  eng::PlayerPrefs::Save();
}

// Reads the deal's figures from the game when there is one, otherwise from the score last given to
// SetScore, with no bonus.
void GameScreenController::ShowGameWinScreen() {
  if (eng::GameObject* b = optionsButton.get()) b->SetActive(false);
  Unpause();
  game::TripeaksGame* game = gameScript.get();
  const int world = progress::LevelManager::worldNumber;
  const int dealScore = game ? game->score : score;
  const int bonus = game ? game->GetBonusScore() : 0;
  const bool daily = IsDailyDeal(game);
  if (EndLevelDialogController* dialog = endLevelDialogController.get()) {
    // Shown before the counting and the note, because Show hides the parts that these two bring
    // up.
    dialog->Show(true, false);
    if (daily) {
      // A negative dailyBestBefore_ means that no earlier best was noted; the record is then read
      // now.
      dialog->StartCounting(dealScore, dailyBestBefore_ >= 0 ? dailyBestBefore_ : BestDailyScore(), bonus);
      // Loaded afresh, so that the days in a row are worked out from a record that OnGameOverWin
      // has already updated.
      const int streak = progress::DailyDeal::CurrentStreak(progress::DailyDeal::Load(), game->dailyDate);
      dialog->ShowDailyDealNote(progress::DailyDeal::WonMessage(streak));
    } else {
      dialog->StartCounting(dealScore, progress::LevelManager::GetBestScore(world), bonus);
    }
  }
  ShowPausedText(false);
  // After the dialog has read the best score, so that it shows the one this win beat.
  if (!daily) progress::LevelManager::SaveIfHighScore(world, dealScore + bonus);
}

// Follows the same order as a win, but a lost deal never reaches SaveIfHighScore.
void GameScreenController::OnGameOverLost() {
  HideOptionsForTheEnd();
  game::TripeaksGame* game = gameScript.get();
  if (IsDailyDeal(game)) {
    RecordDailyResult(game, false);
  } else {
    // A daily deal takes the other branch, so it changes neither the world's losses nor its result
    // list.
    progress::LevelManager::AddLosingGame(progress::LevelManager::worldNumber);
    RecordResult(game, false, score);
  }
  ShowGameLostScreen();
  eng::PlayerPrefs::Save();
}

void GameScreenController::ShowGameLostScreen() {
  if (eng::GameObject* b = optionsButton.get()) b->SetActive(false);
  Unpause();
  if (LostLevelDialogController* dialog = lostLevelDialogController.get()) dialog->Show(true, false);
}

void GameScreenController::SetTime(float timeInMiliseconds) {
  // Takes milliseconds while the top bar wants seconds: Update passes 12500 for 12.5 seconds of
  // play, and the bar gets 12.5.
  if (TopBar* bar = topBar.get()) bar->SetTime(timeInMiliseconds / 1000);
}

void GameScreenController::SetScore(int newScore) {
  // Kept even without a top bar, since the end of a deal falls back on it when there is no game
  // object.
  score = newScore;
  if (TopBar* bar = topBar.get()) bar->SetScore(newScore);
}

void GameScreenController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "BackButton" || name == "ContinueButton") eng::Engine::Get().LoadScene("TitleScene");
}

void GameScreenController::Update() {
  eng::Engine& e = eng::Engine::Get();
  const eng::Display& d = e.display();
  // AdjustPositions stores the new size itself, so one change of the display leads to one layout.
  if (d.width() != lastScreenWidth || d.height() != lastScreenHeight) AdjustPositions();

  game::TripeaksGame* game = gameScript.get();
  if (topBar && game && game::GameEventManager::state == game::GameEventManager::GameStatePlaying)
    SetTime((eng::Time::time() - game->gameStartTimeInSeconds) * 1000);

  if (eng::InputQuery::GetKeyDown(eng::Key::F1)) {
    // Calls Pause directly instead of raising GamePause, whose handler hides the text that the
    // next step shows.
    Pause();
    // The desktop's pause key says so on screen; a press on the text resumes.
    ShowPausedText(true);
  } else if (eng::InputQuery::GetKeyDown(eng::Key::F2)) {
    Unpause();
  } else if (eng::InputQuery::GetKeyDown(eng::Key::F11) && game) {
    game->HandleSolverDebugKey();
  }

  // The GUI camera may have been refitted to a new window this frame.
  if (eng::GameObject* t = pausedText.get(); t && t->activeSelf()) LayOutUnpauseButton();

  HandleBackAction();
  ShowTutorialOnFirstDeal();
}

// A dialog that was not found counts as not visible.
bool GameScreenController::AnyEndDialogVisible() const {
  const EndLevelDialogController* end = endLevelDialogController.get();
  const LostLevelDialogController* lost = lostLevelDialogController.get();
  return (end && end->IsVisible()) || (lost && lost->IsVisible());
}

void GameScreenController::HandleBackAction() {
  using eng::InputQuery;
  using eng::Key;
  // Any one of these keys or buttons counts as back, so keyboard, menu key and controller share
  // the handling below.
  const bool back = InputQuery::GetButtonDown("JoystickButtonClick") || InputQuery::GetKeyDown(Key::Escape) ||
                    InputQuery::GetKeyDown(Key::Menu) || InputQuery::GetKeyDown(Key::JoystickButton1) ||
                    InputQuery::GetKeyDown(Key::Home) || InputQuery::GetButtonDown("BButton");
  OptionsDialogController* options = optionsDialogController.get();
  // Backing out of the question is staying in the deal.
  if (LeaveDealDialogController* question = leaveDealDialogController.get(); back && question && question->IsVisible()) {
    // Returning here stops the same press from going on to open or close the options dialog as
    // well.
    question->Answer(false);
    return;
  }
  // Once the deal has ended, back does nothing here: the end dialog's own buttons lead on.
  if (!back || !options || AnyEndDialogVisible()) return;
  // The tutorial takes Escape for itself.
  if (const TutorialDialogsController* t = tutorialDialogsController.get();
      t && (t->IsVisible() || t->hiddenOnFrame == eng::Time::frameCount()))
    return;
  // Back works as a switch: the first press opens the options, the next one closes them and lets
  // the deal go on.
  if (!options->IsVisible()) {
    options->Show(true);
    return;
  }
  // Noted before the event, as in OnUnpauseButtonPressed, so that the subscribers to GameUnpause
  // already find the new time.
  game::GameEventManager::timeSinceLastClick = eng::Time::time();
  game::GameEventManager::TriggerGameUnpause();
  options->Show(false);
}

void GameScreenController::ShowTutorialOnFirstDeal() {
  if (tutorialChecked_ || game::GameEventManager::state != game::GameEventManager::GameStatePlaying) return;
  // The options dialog opened while the deal was being solved comes first: the
  // tutorial waits until it is closed (and for the frame after the back key that
  // closed it, which the tutorial would take as its own), so that no two dialogs
  // stand together.
  if (game::GameEventManager::dialogIsVisible || BackKeyDown()) return;
  // Set before the tests below, so the stored flag is read once per screen, even when the tutorial
  // is missing or already seen. While a dialog is still open this point is not reached, and the
  // check is tried again on the next frame.
  tutorialChecked_ = true;
  TutorialDialogsController* tutorial = tutorialDialogsController.get();
  if (!tutorial || eng::PlayerPrefs::GetInt(kTutorialSeenKey, 0) == 1) return;
  // Marked as seen when it is shown, not when it is closed, so leaving midway does not bring it
  // back on the next deal.
  eng::PlayerPrefs::SetInt(kTutorialSeenKey, 1);
  tutorial->Show(true, false, kTutorialPage);
}

void GameScreenController::AdjustPositions() {
  eng::Engine& e = eng::Engine::Get();
  layout::Util::AdjustPixelDragThreshold();
  // Without storing the size here, Update would see a difference on each frame and lay everything
  // out again.
  lastScreenWidth = e.display().width();
  lastScreenHeight = e.display().height();
  if (eng::Camera* cam = eng::Camera::main()) {
    // The camera goes back to its starting size and the full window before the board is adjusted,
    // so each layout begins from the same base and not from the result of the last one.
    cam->orthographicSize = initialCameraOrthographicSize;
    cam->rect = {0, 0, 1, 1};
  }
  if (game::TripeaksGame* game = gameScript.get()) {
    game->SetBackground();
    game->AdjustPosition();
  }
  if (TopBar* bar = topBar.get()) bar->AdjustPositions();
}

std::string GameScreenController::DumpState() const {
  // The statistics are those of the world number, during a daily deal too, although such a deal
  // does not count there.
  const int world = progress::LevelManager::worldNumber;
  const TopBar* bar = topBar.get();
  nlohmann::json j{
      {"paused", isPaused},
      {"pausedText", pausedText && pausedText->activeSelf()},
      {"visibleDialog", screens::GenericDialogController::currentlyVisibleDialog
                            ? screens::GenericDialogController::currentlyVisibleDialog->gameObject()->name()
                            : ""},
      {"topBar", {{"time", bar ? TextOf(bar->timeTextMesh) : ""}, {"score", bar ? TextOf(bar->scoreTextMesh) : ""}}},
      {"statistics",
       {{"world", world},
        {"wins", progress::LevelManager::GetNumberOfWins(world)},
        {"loses", progress::LevelManager::GetNumberOfLoses(world)},
        {"bestScore", progress::LevelManager::GetBestScore(world)}}}};
  // The "endLevel" entry is left out altogether when the win dialog does not exist.
  if (const EndLevelDialogController* end = endLevelDialogController.get()) j["endLevel"] = end->CountingState();
  return j.dump();
}

}  // namespace screens
