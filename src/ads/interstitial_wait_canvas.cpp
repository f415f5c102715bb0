/*
 * Controls a message overlay through two switches, the component's own object and a panel, and
 * writes its texts to whichever labels are assigned. Show and Hide set both switches; ShowPanel
 * and HidePanel touch the panel alone.
 */
#include "ads/interstitial_wait_canvas.h"

#include <nlohmann/json.hpp>

#include "ads/single_instance.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_text.h"

namespace ads {

eng::Ref<InterstitialWaitCanvas> InterstitialWaitCanvas::_instance;

namespace {
void Put(const eng::Ref<eng::UIText>& field, const std::string& text) {
  if (eng::UIText* t = field.get()) t->text = text;
}
}  // namespace

void InterstitialWaitCanvas::ResetClassState() { _instance.reset(); }

void InterstitialWaitCanvas::Awake() {
  // A rejected copy skips this, as its object is already on its way out.
  if (KeepFirstInstance(_instance, this)) HidePanel();
}

void InterstitialWaitCanvas::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void InterstitialWaitCanvas::Show() {
  gameObject()->SetActive(true);
  // Awake hides just the panel, so making the object active would not be enough to bring the
  // overlay up.
  ShowPanel();
}

void InterstitialWaitCanvas::Hide() {
  gameObject()->SetActive(false);
  HidePanel();
}

void InterstitialWaitCanvas::ShowPanel() {
  if (eng::GameObject* p = panel.get()) p->SetActive(true);
}

void InterstitialWaitCanvas::HidePanel() {
  if (eng::GameObject* p = panel.get()) p->SetActive(false);
}

void InterstitialWaitCanvas::SetMessage(const std::string& myText) {
  Put(messageTextField, myText);
  Put(messageTextFieldTMP, myText);
}

void InterstitialWaitCanvas::SetWaitMessage(const std::string& myText) {
  Put(waitMessageTextField, myText);
  Put(waitMessageTextFieldTMP, myText);
}

std::string InterstitialWaitCanvas::DumpState() const {
  nlohmann::json j;
  j["visible"] = gameObject()->activeInHierarchy() && panel && panel->activeInHierarchy();
  // The first label wins when both are assigned; the setters write the same text to both. With
  // neither, the dump shows an empty string.
  auto text = [](const eng::Ref<eng::UIText>& a, const eng::Ref<eng::UIText>& b) {
    return a ? a->text : b ? b->text : std::string();
  };
  j["message"] = text(messageTextField, messageTextFieldTMP);
  j["waitMessage"] = text(waitMessageTextField, waitMessageTextFieldTMP);
  return j.dump();
}

}  // namespace ads
