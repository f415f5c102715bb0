#pragma once
// The consent dialog: asks whether ads may be personalised, stores the answer
// under "GDPR_npa", tells the ad controller and every object of the loaded
// screens ("OnGDPRChanged"), and removes itself. Its texts come from the maker's
// web server each time it is created; the document can also switch it off. It is
// made from the template "GDPRDialogController" by CreateInstance.
//
// Page 1 asks (yes, no, learn more); page 2, reached by no, explains the choice
// (agree, back).
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "screens/generic_dialog_controller.h"

namespace eng {
class Animator;
class CanvasScaler;
class WebRequest;
struct WebResponse;
}  // namespace eng

namespace consent {

class GDPRDialog;

class GDPRDialogController : public screens::GenericDialogController {
 public:
  // ---- class-level ----
  static std::string gdprChoice;  // "pa", "npa", or "-1" when none is stored
  static bool playerHasMadeChoice;
  // Hides the dialog base's field of the same name on purpose: this one is the
  // class-wide "the consent dialog is on screen".
  static bool isVisible;
  static std::string titleText, text1, text2, yesText, noText;
  static eng::Ref<GDPRDialogController> instance;

  static void CreateInstance(bool alwaysShow);
  static bool CheckIfPlayerHasMadeChoice();
  static void StaticBroadcastChoice(bool yesForPersonalization);
  static void StaticInitiateSelfDestruct();
  static void ResetClassState();

  // ---- per dialog ----
  eng::Ref<GDPRDialog> gdprDialog1, gdprDialog2;
  eng::Ref<eng::Animator> blackAreaAnimator;
  bool alwaysShow = false;
  std::string url;  // the document's address; empty when no server is set
  eng::Ref<eng::CanvasScaler> canvasScaler;
  float referenceWidth = 600, referenceHeight = 800;
  float wideAspectRatio = 1.153846f, veryWideAspectRatio = 2.823529f;
  float tallAspectRatio = 0.7532895f, veryTallAspectRatio = 0.3436911f, veryVeryTallAspectRatio = 0.3436911f;
  float wideMatchScale = 0.839f, veryWideMatchScale = 0.972f, squareishMatchScale = 0.763f;
  float tallMatchScale = 0.234f, veryTallMatchScale = 0.114f, veryVeryTallMatchScale = 0.114f;
  float currentAspectRatio = 0;
  std::string currentAspectRatioStr;
  int adjustCountdown = 3;
  // The pages' size in reference units: the scale never lets them outgrow the safe area.
  float contentWidth = 540, contentHeight = 640;
  // Window pixels per reference unit after the last layout.
  float layoutScale = 1;

  GDPRDialogController();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void HandleButtonClick(ui::GenericButton* button) override;
  void AdjustPositions() override;
  std::string DumpState() const override;

  void OnGDPRYes();
  void OnGDPRNo();
  void OnGDPR2Agree();
  void OnGDPR2Back();
  void OnLearnMoreButtonClicked();
  void BroadcastChoice();
  void ShowDialog();
  void InitiateSelfDestruct();
  void SelfDestruct();

  // Whether the document switched the dialog off (it waits, hidden, to be removed).
  bool switchedOff() const { return switchedOff_; }

 private:
  // The document's texts went into the labels; false when it switched the dialog off.
  bool ApplyDocument(const std::string& body);
  // The fetch is over (answer or not): what happens next.
  void AutoShow();
  void StartTextFetch();
  void StopTextFetch();
  void OnTextsFetched(const eng::WebResponse& response);
  void FocusPage(GDPRDialog* page, const char* buttonName);
  static void Broadcast(const std::string& choice);

  std::shared_ptr<eng::WebRequest> fetch_;
  bool switchedOff_ = false;
  bool textsFromServer_ = false;  // some label shows a text from the document
};

// A test hook: any click opens the consent dialog.
class TestController : public eng::Component {
 public:
  void OnClick(int index);
};

}  // namespace consent
