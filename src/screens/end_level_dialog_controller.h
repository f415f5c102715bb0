#pragma once
// The dialog of a won deal: it counts the bonus up, then the total on from the
// bonus, shows the best score from before this win, and then offers to go on to
// the world selection (from the daily deal: the title screen) or to play the
// board again. A won daily deal says so, with the days won in a row. A click, a tap, Return or a
// controller's A during the counting skips to the final figures.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "screens/generic_dialog_controller.h"

namespace eng {
class AudioClip;
class GameObject;
}  // namespace eng

namespace ui {
class CountingText;
}

namespace screens {

class EndLevelDialogController : public screens::GenericDialogController {
 public:
  static inline const std::string COUNTING_BONUS = "COUNTING_BONUS";
  static inline const std::string COUNTING_FINAL_SCORE = "COUNTING_FINAL_SCORE";
  static constexpr float kCountingSeconds = 2.5f;
  static constexpr float kBestScoreSeconds = 0.01f;

  eng::Ref<eng::GameObject> scoreTextField;
  eng::Ref<eng::GameObject> bestScoreTextField;
  eng::Ref<ui::CountingText> scoreCountingText;
  eng::Ref<ui::CountingText> bestScoreCountingText;
  eng::Ref<eng::GameObject> restartButton;
  eng::Ref<eng::GameObject> replayButton;  // the same cards again
  eng::Ref<eng::GameObject> quitButton;
  eng::Ref<eng::GameObject> failedText;
  eng::Ref<eng::GameObject> dailyDealText;  // "Daily deal won — N days in a row"
  // Fits that text to the dialog again once it has changed (set by the builder).
  std::function<void()> refitDailyDealText;
  std::vector<eng::Ref<eng::GameObject>> starsArrayList;
  std::vector<eng::Ref<eng::GameObject>> starsOffArrayList;
  std::shared_ptr<eng::AudioClip> endDingAudioClip;
  bool isCountingDone = false;
  std::string countingStage = COUNTING_BONUS;
  int score = 0;
  int bonusScore = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  void StartCounting(int dealScore, int bestScore, int bonus);
  // The line over the score of a won daily deal; empty hides it.
  void ShowDailyDealNote(const std::string& text);
  void OnCountingCompleted(eng::GameObject* sender);
  // Runs the counting stages to their end now.
  void SkipCounting();
  void HandleButtonPreClick(ui::GenericButton* button) override;
  void HandleButtonClick(ui::GenericButton* button) override;

  // What the state dump shows of the counting.
  nlohmann::json CountingState() const;

 private:
  void SetNote(const char* text);
  void ShowChild(const eng::Ref<eng::GameObject>& o, bool show);
  // The press that skipped the counting does not also press the button it
  // brings, nor does any press made while the counting ran.
  int64_t skippedOnFrame_ = -1;
  eng::Ref<ui::GenericButton> refusedPress_;
};

}  // namespace screens
