/*
 * Fetches the consent document, shows the pages, records the answer and takes the dialog down
 * again. CreateInstance makes the one controller; Awake reads the stored choice and finds the
 * pages, Start sends the request, and Update picks up the reply for ApplyDocument. AutoShow then
 * schedules ShowDialog or removes the object, unless the document switched the dialog off. Clicks
 * come in through HandleButtonClick, and an answer passes through Broadcast before a delayed
 * SelfDestruct. Other classes read the statics without holding a dialog, so each way out has to
 * clear isVisible and instance.
 */
#include "consent/gdpr_dialog_controller.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/admob_controller.h"
#include "consent/consent_document.h"
#include "consent/label_fit.h"
#include "consent/gdpr_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/services/online_services.h"
#include "engine/tween/animator.h"
#include "engine/ui/canvas.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace consent {

std::string GDPRDialogController::gdprChoice = "-1";
bool GDPRDialogController::playerHasMadeChoice = false;
bool GDPRDialogController::isVisible = false;
std::string GDPRDialogController::titleText;
std::string GDPRDialogController::text1;
std::string GDPRDialogController::text2;
std::string GDPRDialogController::yesText;
std::string GDPRDialogController::noText;
eng::Ref<GDPRDialogController> GDPRDialogController::instance;

namespace {

constexpr const char* kDocumentPath = "/gdpr/cst.xml";
// The dialog waits for the fetch to end, so this bounds the delay: about 1 second here plus
// AutoShow's half second before page 1 appears.
constexpr double kFetchTimeoutSeconds = 1;
constexpr size_t kMaxDocumentBytes = 64 * 1024;

// Puts the text into the label at `path` below the page; false when there is none.
bool SetLabel(GDPRDialog* page, const char* path, const std::string& text) {
  if (!page) return false;
  eng::GameObject* o = page->gameObject()->FindChild(path);
  eng::TextMesh* label = o ? o->GetComponent<eng::TextMesh>() : nullptr;
  if (!label) return false;
  // A button keeps its own copy of its label and puts it back when it starts.
  ui::GenericButton* button = o->parent() ? o->parent()->GetComponent<ui::GenericButton>() : nullptr;
  if (button)
    button->SetText(text);
  else
    label->text = text;
  // Fit starts again from the label's full size, so a long text shrinks into its box and a shorter
  // one after it grows back.
  if (auto* fit = o->GetComponent<LabelFit>()) fit->Fit();
  return true;
}

}  // namespace

// A static added to the class needs a line here too, or it keeps its value through a reset.
void GDPRDialogController::ResetClassState() {
  gdprChoice = "-1";
  playerHasMadeChoice = false;
  isVisible = false;
  titleText.clear();
  text1.clear();
  text2.clear();
  yesText.clear();
  noText.clear();
  instance = {};
}

GDPRDialogController::GDPRDialogController() {
  const std::string& server = eng::Engine::Get().online().serverUrl;
  if (!server.empty()) url = server + kDocumentPath;
}

void GDPRDialogController::CreateInstance(bool alwaysShow) {
  // While instance is set, further calls return at once and their alwaysShow is dropped. This
  // holds for a switched-off dialog too, which stays as instance until it is removed.
  if (instance) return;
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* o = e.Instantiate("GDPRDialogController");
  GDPRDialogController* c = o ? o->GetComponent<GDPRDialogController>() : nullptr;
  if (!c) {
    eng::log::Error("GDPRDialogController::CreateInstance the template \"GDPRDialogController\" is missing");
    if (o) e.Destroy(o);
    return;
  }
  instance = c;
  c->lastScreenWidth = 0;
  c->lastScreenHeight = 0;
  c->alwaysShow = alwaysShow;
}

// Reads the store afresh and overwrites gdprChoice and playerHasMadeChoice with the result. With
// nothing stored, "-1" comes back and the answer is false; "npa" is a choice like "pa" and gives
// true.
bool GDPRDialogController::CheckIfPlayerHasMadeChoice() {
  gdprChoice = eng::PlayerPrefs::GetString("GDPR_npa", "-1");
  if (gdprChoice != "-1" && gdprChoice != "pa" && gdprChoice != "npa") {
    // A damaged value is no answer: ask again, and keep it until the player does.
    eng::log::Warn("GDPRDialogController::CheckIfPlayerHasMadeChoice stored \"{}\" is not a choice", gdprChoice);
    gdprChoice = "-1";
  }
  playerHasMadeChoice = gdprChoice != "-1";
  return playerHasMadeChoice;
}

void GDPRDialogController::Awake() {
  // The dialog base's own creation step would hide the whole dialog; this one
  // keeps it up and hides only the pages.
  CheckIfPlayerHasMadeChoice();
  if (!gdprDialog1)
    if (auto* p = gameObject()->FindChild("GDPR/GDPRDialog1")) gdprDialog1 = p->GetComponent<GDPRDialog>();
  if (!gdprDialog2)
    if (auto* p = gameObject()->FindChild("GDPR/GDPRDialog2")) gdprDialog2 = p->GetComponent<GDPRDialog>();
  if (gdprDialog1) gdprDialog1->Hide();
  if (gdprDialog2) gdprDialog2->Hide();
  if (!blackAreaAnimator)
    if (auto* b = gameObject()->FindChild("BlackArea")) blackAreaAnimator = b->GetComponent<eng::Animator>();
  if (!canvasScaler) canvasScaler = gameObject()->GetComponent<eng::CanvasScaler>();
}

void GDPRDialogController::Start() {
  StopTextFetch();
  StartTextFetch();
}

void GDPRDialogController::StartTextFetch() {
  eng::WebClient* web = engine().online().web.get();
  if (url.empty() || !web) {
    eng::log::Info("GDPRDialogController::StartTextFetch no server set: the dialog's own texts");
    AutoShow();
    return;
  }
  eng::WebRequestOptions o;
  o.url = url;
  o.headers = {{"Accept", "*/*"}, {"User-Agent", "tripeaks/0.1"}};
  o.timeoutSeconds = kFetchTimeoutSeconds;
  o.maxBytes = kMaxDocumentBytes;
  fetch_ = web->Get(std::move(o));
}

void GDPRDialogController::StopTextFetch() {
  if (fetch_) fetch_->Abort();
  fetch_.reset();
}

void GDPRDialogController::OnTextsFetched(const eng::WebResponse& r) {
  if (!r.ok) {
    eng::log::Warn("GDPRDialogController::FetchTexts {} failed: {}", url, r.error);
    AutoShow();
    return;
  }
  if (ApplyDocument(r.body)) AutoShow();
}

// False only for a switch-off. A body that is not XML returns true, so the dialog goes on with the
// texts it has, and a missing or empty text costs just that one label. For example, a document
// with nothing but a yesText changes the yes button, logs four problems and still returns true.
bool GDPRDialogController::ApplyDocument(const std::string& body) {
  ConsentDocument d = ParseConsentDocument(body);
  for (const std::string& p : d.problems) eng::log::Warn("GDPRDialogController::FetchTexts {}: {}", url, p);
  if (!d.isXml) return true;
  // Only the texts the document really gives replace the template's.
  struct Slot {
    const std::optional<std::string>& value;
    std::string& field;
    GDPRDialog* page;
    const char* label;
  };
  const Slot slots[] = {{d.titleText, titleText, gdprDialog1.get(), "TitleText"},
                        {d.text1, text1, gdprDialog1.get(), "Text"},
                        {d.yesText, yesText, gdprDialog1.get(), "YesButton/Text"},
                        {d.noText, noText, gdprDialog1.get(), "NoButton/Text"},
                        {d.text2, text2, gdprDialog2.get(), "Text"}};
  for (const Slot& s : slots) {
    if (!s.value) continue;
    s.field = *s.value;
    textsFromServer_ = true;
    if (!SetLabel(s.page, s.label, *s.value))
      eng::log::Warn("GDPRDialogController::FetchTexts no label {} for the text", s.label);
  }
  if (d.switchesOff()) {
    eng::log::Info("GDPRDialogController::FetchTexts the document switches the dialog off (enableCheck \"{}\")",
                   *d.enableCheck);
    switchedOff_ = true;
    return false;
  }
  return true;
}

void GDPRDialogController::AutoShow() {
  // With a stored choice there is nothing to ask, so the controller removes itself unless
  // alwaysShow lets the player answer again.
  if (!playerHasMadeChoice || alwaysShow)
    Invoke("ShowDialog", 0.5f, [this] { ShowDialog(); });
  else
    SelfDestruct();
}

void GDPRDialogController::Update() {
  if (fetch_ && fetch_->IsDone()) {
    // The reply is copied and fetch_ cleared before handling, because OnTextsFetched can end in
    // SelfDestruct and the same reply must not be handled twice.
    eng::WebResponse r = fetch_->response();
    fetch_.reset();
    OnTextsFetched(r);
  }
  eng::Rect safe = eng::Engine::Get().display().safeArea();
  int w = int(safe.width), h = int(safe.height);
  // A new size lays the dialog out on three frames running: the countdown is set to 3 and drops to
  // 2, AdjustPositions records the size, and the next two frames use up the rest.
  if (w != lastScreenWidth || h != lastScreenHeight) adjustCountdown = 3;
  if (adjustCountdown > 0) {
    --adjustCountdown;
    AdjustPositions();
  }
}

void GDPRDialogController::AdjustPositions() {
  eng::Rect safe = eng::Engine::Get().display().safeArea();
  lastScreenWidth = int(safe.width);
  lastScreenHeight = int(safe.height);
  if (!canvasScaler) return;
  float r = safe.height > 0 ? safe.width / safe.height : 1;
  currentAspectRatio = r;
  canvasScaler->uiScaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
  canvasScaler->screenMatchMode = eng::ScreenMatchMode::MatchWidthOrHeight;
  canvasScaler->referenceResolution = {referenceWidth, referenceHeight};
  float match;
  // The bands are tested from the widest down and the first hit decides. A safe area of 1080 by
  // 1920 has the ratio 0.5625, below 0.7532895 but above 0.3436911, so it gets the tall match of
  // 0.234.
  if (r > wideAspectRatio && r > veryWideAspectRatio) {
    match = veryWideMatchScale;
    currentAspectRatioStr = "VeryWideScaling";
  } else if (r > wideAspectRatio) {
    match = wideMatchScale;
    currentAspectRatioStr = "WideScaling";
  } else if (r >= tallAspectRatio) {
    match = squareishMatchScale;
    currentAspectRatioStr = "SquareishScaling";
  } else if (r >= veryTallAspectRatio) {
    match = tallMatchScale;
    currentAspectRatioStr = "TallScaling";
  } else if (r >= veryVeryTallAspectRatio) {
    match = veryTallMatchScale;
    currentAspectRatioStr = "VeryTallScaling";
  } else {
    match = veryVeryTallMatchScale;
    currentAspectRatioStr = "VeryVeryTallScaling";
  }
  canvasScaler->matchWidthOrHeight = match;

  // The scaler's factor, held down so the pages always fit inside the safe area
  // with a small margin: the reference bands alone let a very tall window cut
  // the dialog's sides.
  float scale = canvasScaler->ScaleFactorFor({safe.width, safe.height});
  // At 1080 by 1920 the width allows 1080 * 0.96 / 540 = 1.92 and the height 1920 * 0.96 / 640 =
  // 2.88, so a larger scale is cut to 1.92.
  float fit = std::min(safe.width * 0.96f / contentWidth, safe.height * 0.96f / contentHeight);
  // The floor of 0.05 keeps layoutScale above zero for an empty safe area, since it is a divisor
  // below.
  layoutScale = std::max(0.05f, std::min(scale, fit));
  // The dialog's own camera shows 100 reference units per world unit.
  if (auto* camObject = gameObject()->FindChild("DialogCamera"))
    if (auto* cam = camObject->GetComponent<eng::Camera>()) {
      const eng::Display& d = eng::Engine::Get().display();
      // This is half the view's height in world units: 1920 pixels at 1.92 pixels per reference
      // unit are 1000 units, or 10 world units, which gives 5.
      cam->orthographicSize = float(d.height()) / (2 * 100 * layoutScale);
      // Centre the pages on the safe area, not on the whole display.
      float dx = (safe.x + safe.width * 0.5f - float(d.width()) * 0.5f) / (100 * layoutScale);
      float dy = (safe.y + safe.height * 0.5f - float(d.height()) * 0.5f) / (100 * layoutScale);
      eng::Vec3 p = gameObject()->transform().position();
      // The camera moves against the wished shift. If the safe area's centre lies 50 pixels right
      // of the display's and layoutScale is 2, dx is 0.25; the camera goes 0.25 left and the pages
      // appear 50 pixels further right.
      camObject->transform().SetPosition({p.x - dx, p.y - dy, p.z - 10});
      // The backdrop covers the whole view, whatever its shape.
      if (auto* black = gameObject()->FindChild("BlackArea")) {
        float viewH = 2 * cam->orthographicSize, viewW = viewH * float(d.width()) / float(std::max(1, d.height()));
        black->transform().SetPosition({p.x - dx, p.y - dy, p.z});
        black->transform().SetLocalScale({viewW * 1.05f, viewH * 1.05f, 1});
      }
    }
}

// Pages are told apart by the GDPRDialog above the button, not by the button's name alone. Names
// must match in full; other buttons are ignored.
void GDPRDialogController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& n = button->gameObject()->name();
  // A page's buttons count only while that page is up (not while it fades out).
  bool onPage1 = gdprDialog1 && gdprDialog1->IsShown() && button->gameObject()->GetComponentInParent<GDPRDialog>() == gdprDialog1.get();
  bool onPage2 = gdprDialog2 && gdprDialog2->IsShown() && button->gameObject()->GetComponentInParent<GDPRDialog>() == gdprDialog2.get();
  if (onPage1 && n == "YesButton") OnGDPRYes();
  else if (onPage1 && n == "NoButton") OnGDPRNo();
  else if (onPage1 && n == "LearnMoreButton") OnLearnMoreButtonClicked();
  else if (onPage2 && n == "AgreeButton") OnGDPR2Agree();
  else if (onPage2 && n == "BackButton") OnGDPR2Back();
}

// gdprChoice has to be set before BroadcastChoice, which sends whatever it holds. Hide makes
// IsShown false, so a second tap on the fading page does not broadcast again.
void GDPRDialogController::OnGDPRYes() {
  gdprChoice = "pa";
  if (gdprDialog1) gdprDialog1->Hide();
  BroadcastChoice();
  InitiateSelfDestruct();
}

// No is not final yet: gdprChoice changes in memory, but the store, the ad controller and the
// screens hear nothing until OnGDPR2Agree calls BroadcastChoice.
void GDPRDialogController::OnGDPRNo() {
  gdprChoice = "npa";
  if (gdprDialog1) gdprDialog1->Hide();
  if (gdprDialog2) gdprDialog2->Show();
  FocusPage(gdprDialog2.get(), "AgreeButton");
}

void GDPRDialogController::OnGDPR2Agree() {
  if (gdprDialog2) gdprDialog2->Hide();
  BroadcastChoice();
  InitiateSelfDestruct();
}

void GDPRDialogController::OnGDPR2Back() {
  if (gdprDialog1) gdprDialog1->Show();
  if (gdprDialog2) gdprDialog2->Hide();
  FocusPage(gdprDialog1.get(), "YesButton");
}

// Page 1 stays up; each PolicyLink registered for this message answers it by opening the ad
// policy.
void GDPRDialogController::OnLearnMoreButtonClicked() {
  eng::Engine::Get().SendMessageToAll("OnGDPRLearnMoreClicked");
}

void GDPRDialogController::BroadcastChoice() { Broadcast(gdprChoice); }

void GDPRDialogController::StaticBroadcastChoice(bool yesForPersonalization) {
  gdprChoice = yesForPersonalization ? "pa" : "npa";
  Broadcast(gdprChoice);
}

// The choice is stored first, then given to the ad controller before the old ads are dropped, and
// the screens hear of it last. Both callers pass gdprChoice by reference, so a handler that
// changes it changes what the remaining objects receive.
void GDPRDialogController::Broadcast(const std::string& choice) {
  eng::log::Info("GDPRDialogController::BroadcastChoice {}", choice);
  eng::PlayerPrefs::SetString("GDPR_npa", choice);
  // The choice is the player's word: on disk now, not on the next save.
  eng::PlayerPrefs::Save();
  ads::AdMobController::SetConsent(choice);
  playerHasMadeChoice = true;
  std::vector<eng::Ref<eng::GameObject>> everyone;
  // The objects are gathered before anything is sent, since a handler may create or destroy some;
  // those gone by their turn are skipped.
  eng::Engine::Get().ForEachObject([&](eng::GameObject* o) {
    if (o->activeInHierarchy()) everyone.emplace_back(o);
  });
  ads::AdMobController::DisposeAllAds();
  for (auto& o : everyone)
    if (o) o->SendMessage("OnGDPRChanged", choice);
}

void GDPRDialogController::ShowDialog() {
  if (blackAreaAnimator) blackAreaAnimator->SetTrigger("Running");
  if (gdprDialog1) gdprDialog1->Show();
  isVisible = true;
  SetDialogVisibleFlags(true);
  FocusPage(gdprDialog1.get(), "YesButton");
}

void GDPRDialogController::FocusPage(GDPRDialog* page, const char* buttonName) {
  if (!page) return;
  if (auto* b = page->gameObject()->FindChild(buttonName)) activeButton = b->GetComponent<ui::GenericButton>();
  ActivateButtonController();
}

void GDPRDialogController::InitiateSelfDestruct() {
  if (blackAreaAnimator) blackAreaAnimator->SetBool("Running", false);
  // Cancelling first leaves one timer however often this is called, counted from the last call.
  // isVisible stays true for that second, until SelfDestruct clears it.
  CancelInvoke("SelfDestruct");
  Invoke("SelfDestruct", 1, [this] { SelfDestruct(); });
}

void GDPRDialogController::StaticInitiateSelfDestruct() {
  if (instance) instance->InitiateSelfDestruct();
}

void GDPRDialogController::SelfDestruct() {
  isVisible = false;
  // Cleared here and not left to OnDestroy, so that CreateInstance can make a new dialog at once.
  if (instance.get() == this) instance = {};
  eng::Engine::Get().Destroy(gameObject());
}

// Also covers a removal that did not go through SelfDestruct. The test against this matters
// because a newer dialog may already be the instance.
void GDPRDialogController::OnDestroy() {
  StopTextFetch();
  isVisible = false;
  if (instance.get() == this) instance = {};
  SetDialogVisibleFlags(false);
}

std::string GDPRDialogController::DumpState() const {
  nlohmann::json j = {{"gdprChoice", gdprChoice},
                      {"playerHasMadeChoice", playerHasMadeChoice},
                      {"isVisible", isVisible},
                      {"alwaysShow", alwaysShow},
                      {"url", url},
                      {"fetching", fetch_ != nullptr},
                      {"switchedOff", switchedOff_},
                      {"textsFromServer", textsFromServer_},
                      {"titleText", titleText},
                      {"text1", text1},
                      {"currentAspectRatio", currentAspectRatio},
                      {"currentAspectRatioStr", currentAspectRatioStr},
                      {"matchWidthOrHeight", canvasScaler ? canvasScaler->matchWidthOrHeight : 0.0f},
                      {"layoutScale", layoutScale},
                      {"page1", gdprDialog1 && gdprDialog1->IsShown()},
                      {"page2", gdprDialog2 && gdprDialog2->IsShown()}};
  return j.dump();
}

void TestController::OnClick(int) { GDPRDialogController::CreateInstance(true); }

}  // namespace consent
