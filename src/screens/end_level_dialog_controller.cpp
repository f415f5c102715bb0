/*
 * Drives the win dialog as a small stage machine: bonus count, total count, then the buttons. Show
 * clears the dialog, StartCounting stores the figures and begins, and each completion message from
 * the score counter moves OnCountingCompleted one stage on. Skipping uses the same path, by ending
 * the running count early. Until isCountingDone is set, button clicks have no effect.
 */
#include "screens/end_level_dialog_controller.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "progress/daily_deal.h"
#include "screens/deal_actions.h"
#include "screens/loading_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/counting_text.h"
#include "ui/end_star_script.h"
#include "ui/generic_button.h"
#include "engine/text/translation.h"

namespace screens {

void EndLevelDialogController::Awake() {
  HandleMessage(ui::CountingText::kCompletedMessage, [this](const eng::Value& v) {
    // The message's value carries the object whose count has ended, which lets OnCountingCompleted
    // tell the score counter from other senders.
    auto* const* sender = std::get_if<eng::GameObject*>(&v);
    OnCountingCompleted(sender ? *sender : nullptr);
  });
  screens::GenericDialogController::Awake();
}

void EndLevelDialogController::Start() {
  eng::GameObject* self = gameObject();
  // The names run from 1 to 3, as in "EndLevelStar1"; a star missing from the dialog is left out
  // of the list.
  for (int i = 1; i <= 3; ++i) {
    if (eng::GameObject* star = self->FindChild("EndLevelStar" + std::to_string(i))) {
      ui::EndStarScript* s = star->GetComponent<ui::EndStarScript>();
      if (!s) s = star->AddComponent<ui::EndStarScript>();
      s->Hide();
      starsArrayList.emplace_back(star);
    }
    if (eng::GameObject* off = self->FindChild("EndLevelStarOff" + std::to_string(i))) starsOffArrayList.emplace_back(off);
  }
  if (eng::GameObject* f = scoreTextField.get()) scoreCountingText = f->GetComponent<ui::CountingText>();
  if (eng::GameObject* f = bestScoreTextField.get()) bestScoreCountingText = f->GetComponent<ui::CountingText>();
  restartButton = self->FindChild("RestartButton");
  replayButton = self->FindChild("ReplayButton");
  quitButton = self->FindChild("QuitButton");
  failedText = self->FindChild("FailedText");
  // A reference that is already set is kept; the lookup by name only fills an empty one.
  if (!dailyDealText) dailyDealText = self->FindChild("DailyDealText");
  if (!mContinueButton) mContinueButton = self->FindChild("ContinueButton");
  screens::GenericDialogController::Start();
}

void EndLevelDialogController::ShowChild(const eng::Ref<eng::GameObject>& o, bool show) {
  if (eng::GameObject* g = o.get()) g->SetActive(show);
}

// The parts of the result are hidden whichever way shouldShow goes. StartCounting and
// ShowDailyDealNote therefore have to come after Show, or what they bring up would be hidden
// again.
void EndLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
  screens::GenericDialogController::Show(shouldShow, shouldAdjustPosition);
  for (size_t i = 0; i < starsArrayList.size(); ++i) {
    if (eng::GameObject* star = starsArrayList[i].get())
      if (auto* s = star->GetComponent<ui::EndStarScript>()) s->Hide();
    if (i < starsOffArrayList.size()) ShowChild(starsOffArrayList[i], false);
  }
  ShowChild(mContinueButton, false);
  ShowChild(quitButton, false);
  ShowChild(restartButton, false);
  ShowChild(replayButton, false);
  ShowChild(failedText, false);
  ShowChild(dailyDealText, false);
}

void EndLevelDialogController::ShowDailyDealNote(const std::string& text) {
  eng::GameObject* o = dailyDealText.get();
  // Looked up here as well, so that the note does not depend on Start having run.
  if (!o) o = (dailyDealText = gameObject()->FindChild("DailyDealText")).get();
  if (!o) return;
  if (auto* t = o->GetComponent<eng::TextMesh>()) t->text = text;
  o->SetActive(!text.empty());
  if (refitDailyDealText) refitDailyDealText();
}

void EndLevelDialogController::StartCounting(int dealScore, int bestScore, int bonus) {
  // Both figures are kept because the second stage needs them after the first count has ended.
  score = dealScore;
  bonusScore = bonus;
  if (ui::CountingText* best = bestScoreCountingText.get()) best->StartCounting(0, bestScore, kBestScoreSeconds, "");
  // A null sender is the signal to begin with the bonus.
  OnCountingCompleted(nullptr);
}

void EndLevelDialogController::SetNote(const char* text) {
  eng::GameObject* note = gameObject()->FindChild("ScoreNote");
  if (auto* t = note ? note->GetComponent<eng::TextMesh>() : nullptr) t->text = eng::Tr(text);
}

void EndLevelDialogController::OnCountingCompleted(eng::GameObject* sender) {
  ui::CountingText* counter = scoreCountingText.get();
  // After this start the sender is still null and so differs from the counter's object: the check
  // below returns, and the stage moves only when the counter reports.
  if (!sender && counter) {
    SetNote(eng::TrMark("BONUS SCORE"));
    counter->AddListener(gameObject());
    counter->StartCounting(0, bonusScore, kCountingSeconds, "");
  }
  if (!counter || sender != counter->gameObject()) return;
  if (countingStage == COUNTING_BONUS) {
    countingStage = COUNTING_FINAL_SCORE;
    SetNote(eng::TrMark("TOTAL SCORE"));
    // The total goes on from the bonus: with a bonus of 200 and a deal score of 1500 the first
    // count runs from 0 to 200, the second from 200 to 1700. The stage is changed before the count
    // starts, so its end is judged by the new stage.
    counter->StartCounting(bonusScore, bonusScore + score, kCountingSeconds, "");
  } else if (countingStage == COUNTING_FINAL_SCORE) {
    // Done with or without the ding, so that a missing clip cannot leave the
    // buttons on screen and dead.
    isCountingDone = true;
    if (endDingAudioClip)
      if (audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance()) sound->Play(endDingAudioClip);
    ShowChild(mContinueButton, true);
    ShowChild(restartButton, true);
    ShowChild(replayButton, true);
    if (ui::ButtonController* focus = buttonController.get())
      if (eng::GameObject* b = mContinueButton.get()) focus->SetActiveButton(b->GetComponent<ui::GenericButton>());
  }
}

void EndLevelDialogController::Update() {
  if (!isVisible || isCountingDone) return;
  using eng::InputQuery;
  using eng::Key;
  // A tap is the first touch, which presses the mouse button too.
  if (InputQuery::GetMouseButtonDown(0) || InputQuery::GetKeyDown(Key::Return) ||
      InputQuery::GetKeyDown(Key::KeypadEnter) || InputQuery::GetKeyDown(Key::JoystickButton0))
    SkipCounting();
}

// Works through the completion messages: ending the bonus count makes OnCountingCompleted start
// the total, which the second pass ends. Two passes match the two stages, and the other conditions
// stop the loop once nothing is counting.
void EndLevelDialogController::SkipCounting() {
  ui::CountingText* counter = scoreCountingText.get();
  if (!counter) return;
  // Noted before the counts are ended, so that a button press on this same frame can be recognised
  // as the skipping one.
  skippedOnFrame_ = eng::Time::frameCount();
  // Each stage ends at once and the stage machine goes on as it would have: the
  // bonus, then the total, then the buttons.
  for (int stage = 0; stage < 2 && !isCountingDone && counter->IsCounting(); ++stage) counter->FinishCounting();
}

// Only remembers the press; the refusal itself happens when HandleButtonClick gets the same
// button.
void EndLevelDialogController::HandleButtonPreClick(ui::GenericButton* button) {
  if (!isCountingDone || skippedOnFrame_ == eng::Time::frameCount()) refusedPress_ = button;
}

void EndLevelDialogController::HandleButtonClick(ui::GenericButton* button) {
  if (!isCountingDone || !button) return;
  if (button == refusedPress_.get()) {
    // One refusal uses the mark up, so the next press of this button goes through.
    refusedPress_.reset();
    return;
  }
  const std::string& name = button->gameObject()->name();
  // The daily deal belongs to no world: going on leads back to the title screen.
  if (name == "ContinueButton")
    LoadingScreenController::GoThrough(progress::DailyDeal::active ? "TitleScene" : "WorldSelectScene", true);
  else if (name == "RestartButton")
    deal_actions::NewDeal();
  else if (name == "ReplayButton")
    deal_actions::ReplayDeal();
  else if (name == "QuitButton")
    LoadingScreenController::GoThrough("TitleScene", true);
}

// "score" and "bonusScore" are the targets, "shownScore" and "shownBestScore" what the counters
// display at the moment, so a dump taken midway tells how far the count is. A missing counter
// reads as 0 and a missing or hidden note as empty.
nlohmann::json EndLevelDialogController::CountingState() const {
  const ui::CountingText* counter = scoreCountingText.get();
  const ui::CountingText* best = bestScoreCountingText.get();
  eng::GameObject* note = gameObject()->FindChild("ScoreNote");
  const auto* noteText = note ? note->GetComponent<eng::TextMesh>() : nullptr;
  return {{"visible", IsVisible()},
          {"countingStage", countingStage},
          {"isCountingDone", isCountingDone},
          {"score", score},
          {"bonusScore", bonusScore},
          {"shownScore", counter ? counter->currentValue : 0},
          {"shownBestScore", best ? best->currentValue : 0},
          {"scoreNote", noteText ? noteText->text : ""},
          {"dailyDealNote", dailyDealText && dailyDealText->activeSelf() && dailyDealText->GetComponent<eng::TextMesh>()
                                ? dailyDealText->GetComponent<eng::TextMesh>()->text
                                : ""}};
}

}  // namespace screens
