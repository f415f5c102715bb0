#pragma once
// The first screen of the application: waits for the player's consent choice when
// none is stored, counts 20 frames, then loads the title screen in the background
// and lets it take over once at least one second has passed since the start.
//
// When the player's stored data was found damaged and set aside, or cannot be
// saved this run, it says so once, in "DataNotice", and stays long enough to be read.
#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "screens/screen_controller.h"

namespace eng {
struct AsyncLoad;
class TextMesh;
class Slider;
class UIImage;
}  // namespace eng

namespace screens {

class FirstScreenController : public ScreenController {
 public:
  static constexpr float kMinimumSeconds = 1;
  // The least time a notice about the stored data is in view (not under the
  // consent dialog) before the title screen takes over.
  static constexpr float kNoticeSeconds = 6;

  int counter = 20;
  bool awaitingGDPRChoice = false;
  bool isGDPRPrompted = false;
  // The consent dialog is still to be opened (on the frame after the first).
  bool consentDialogDue = false;
  eng::Ref<eng::Slider> progressBar;
  eng::Ref<eng::UIImage> progressImage;
  std::shared_ptr<eng::AsyncLoad> async;
  float startTimeSeconds = 0;
  // The notice about the stored data: its object is shown with the text set.
  eng::Ref<eng::TextMesh> dataNotice;
  bool showsDataNotice = false;
  float noticeSince = 0;  // game time from which the notice is in view

  void Start() override;
  void Update() override;
  // The consent dialog's answer; the ads are not reset on this screen.
  void OnGDPRChanged(const std::string& choice) override;
  std::string DumpState() const override;

  // What the player is told about the stored data after loading it (empty: nothing).
  static std::string DataNoticeText(const eng::PrefStore::LoadReport& report);

 private:
  int64_t consentDialogFrame_ = 0;  // the frame this screen started on
  void AllowActivation();
  void ShowProgressBar(bool show);
};

}  // namespace screens
