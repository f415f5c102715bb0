#pragma once
// The strip at the top of the board screen: the elapsed time in the middle, the
// score on the right (with a short zoom when it changes), the options button on the
// left and the undo button on the right, laid out inside the safe area.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/score_display.h"

namespace eng {
class GameObject;
class TextMesh;
}  // namespace eng

namespace screens {

class TopBar : public game::ScoreDisplay {
 public:
  static constexpr float kWidestAspectRatio = 5.75f;
  static constexpr float kZoomSeconds = 0.25f;
  static constexpr float kZoomHoldSeconds = 0.75f;
  static constexpr float kUnzoomSeconds = 0.05f;

  eng::Ref<eng::GameObject> topBar;
  eng::Ref<eng::TextMesh> timeTextMesh;
  eng::Ref<eng::TextMesh> scoreTextMesh;
  eng::Vec3 scoreTextMeshOriginalScale{1, 1, 1};
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;
  // The widest usable band, width over height; a pillar box's ratio replaces it.
  float widestAspectRatio = kWidestAspectRatio;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetTime(float timeInSeconds);
  void SetScore(int score) override;
  void ZoomInScore();
  void ZoomOutScore();
  void AdjustPositions();

  // "mm:ss", minutes unbounded.
  static std::string TimeText(float timeInSeconds);
  // At least five digits, zero-padded.
  static std::string ScoreText(int score);
};

}  // namespace screens
