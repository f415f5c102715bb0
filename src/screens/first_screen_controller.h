#pragma once
// The first screen of the application: waits for the player's consent choice when
// none is stored, counts 20 frames, then loads the title screen in the background
// and lets it take over once at least one second has passed since the start.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
struct AsyncLoad;
class Slider;
class UIImage;
}  // namespace eng

class FirstScreenController : public eng::Component {
 public:
  static constexpr float kMinimumSeconds = 1;

  int counter = 20;
  bool awaitingGDPRChoice = false;
  bool isGDPRPrompted = false;
  eng::Ref<eng::Slider> progressBar;
  eng::Ref<eng::UIImage> progressImage;
  std::shared_ptr<eng::AsyncLoad> async;
  float startTimeSeconds = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGDPRChanged(const std::string& choice);
  std::string DumpState() const override;

  // Whether a consent choice is stored ("GDPR_npa" holds "pa" or "npa").
  static bool HasStoredConsentChoice();

 private:
  void AllowActivation();
};
