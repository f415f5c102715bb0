#pragma once
// The first screen of the application: waits for the player's consent choice when
// none is stored, counts 20 frames, then loads the title screen in the background
// and lets it take over once at least one second has passed since the start.
#include <memory>

#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
struct AsyncLoad;
class Slider;
class UIImage;
}  // namespace eng

namespace screens {

class FirstScreenController : public ScreenController {
 public:
  static constexpr float kMinimumSeconds = 1;

  int counter = 20;
  bool awaitingGDPRChoice = false;
  bool isGDPRPrompted = false;
  eng::Ref<eng::Slider> progressBar;
  eng::Ref<eng::UIImage> progressImage;
  std::shared_ptr<eng::AsyncLoad> async;
  float startTimeSeconds = 0;

  void Start() override;
  void Update() override;
  // The consent dialog's answer; the ads are not reset on this screen.
  void OnGDPRChanged(const std::string& choice) override;
  std::string DumpState() const override;

 private:
  void AllowActivation();
  void ShowProgressBar(bool show);
};

}  // namespace screens
