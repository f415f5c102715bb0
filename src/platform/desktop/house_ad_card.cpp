/*
 * Builds the full-screen ad card and the banner strip out of engine UI objects. Each Create makes
 * a canvas, hangs its elements below it, fills in a picture and puts the component on the canvas
 * root, so acting on the component's object affects the whole canvas. The card has no clock of its
 * own: its owner feeds it the seconds left, and the label and closable() follow from that. Hit
 * tests on the close control are the owner's to ask for as well.
 */
#include "platform/desktop/house_ad_card.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace platform {
namespace {

// Above every canvas of the game, the banner just below the full-screen card.
constexpr int kCardOrder = 32000;
// Must stay below kCardOrder, or the strip would show over a full-screen ad.
constexpr int kBannerOrder = 31000;

// A canvas that stays from screen to screen.
eng::GameObject* MakeCanvas(eng::Engine& e, const std::string& name, int order) {
  eng::GameObject* o = eng::CreateScaledCanvas(e, name, nullptr, order, {1280, 720});
  e.DontDestroyOnLoad(o);
  return o;
}

eng::RectTransform* Element(eng::Engine& e, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* o = e.CreateObject(name, parent);
  return o->AddComponent<eng::RectTransform>();
}

eng::UIText* Label(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text,
                   int size, eng::Color color) {
  auto* rt = Element(e, name, parent);
  // Fills the parent, so the centred text sits in the middle of whatever box it labels.
  rt->Stretch();
  auto* t = rt->gameObject()->AddComponent<eng::UIText>();
  t->text = text;
  t->fontSize = size;
  t->fontStyle = eng::FontStyle::Bold;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

// The game's picture for the ad, or a plain one when it has none.
void AddCreative(eng::Engine& e, eng::GameObject* parent, const char* templateName, int variant,
                 const std::string& fallback) {
  // Falls through to the plain picture both when the template is missing and when creating it
  // yields nothing. Only a template's picture learns the variant; the plain one looks the same for
  // all of them.
  if (e.HasTemplate(templateName)) {
    if (eng::GameObject* c = e.Instantiate(templateName, parent)) {
      c->BroadcastMessage("SetHouseAdVariant", variant);
      return;
    }
  }
  auto* bg = Element(e, "Creative", parent);
  bg->Stretch();
  bg->gameObject()->AddComponent<eng::UIImage>()->color = {0.05f, 0.32f, 0.18f, 1};
  Label(e, "Text", bg->gameObject(), fallback, 40, {1, 0.93f, 0.6f, 1});
}

}  // namespace

HouseAdCard* HouseAdCard::Create(eng::Engine& e, const std::string& format, int variant, double countdownSeconds) {
  e.BeginBatch();
  eng::GameObject* root = MakeCanvas(e, "HouseAdCard", kCardOrder);
  auto* backdrop = Element(e, "Backdrop", root);
  backdrop->Stretch();
  backdrop->gameObject()->AddComponent<eng::UIImage>()->color = {0.02f, 0.05f, 0.04f, 1};
  AddCreative(e, root, "HouseAdCreative", variant, "TriPeaks Solitaire");

  // The "Ad" mark in the top-left corner, the close control in the top-right one.
  auto* mark = Element(e, "AdMark", root);
  // Anchors and pivot share the top-left corner and y points up, so {20, -20} moves the mark right
  // and down. On a 1280 by 720 canvas it covers x from 20 to 84 and 20 to 56 below the top edge.
  mark->anchorMin = mark->anchorMax = mark->pivot = {0, 1};
  mark->anchoredPosition = {20, -20};
  mark->sizeDelta = {64, 36};
  mark->gameObject()->AddComponent<eng::UIImage>()->color = {0.95f, 0.75f, 0.2f, 1};
  Label(e, "Text", mark->gameObject(), "Ad", 22, {0.1f, 0.08f, 0.02f, 1});

  auto* close = Element(e, "HouseAdClose", root);
  // The same from the top-right corner: on a canvas 1280 wide it covers x from 1070 to 1260.
  close->anchorMin = close->anchorMax = close->pivot = {1, 1};
  close->anchoredPosition = {-20, -20};
  close->sizeDelta = {190, 56};
  close->gameObject()->AddComponent<eng::UIImage>()->color = {0, 0, 0, 0.7f};
  // Left empty on purpose: SetRemaining writes an empty label even when the whole second has not
  // changed, as with a countdown of 0.
  eng::UIText* closeText = Label(e, "Text", close->gameObject(), "", 24, {1, 1, 1, 1});

  auto* card = root->AddComponent<HouseAdCard>();
  card->format = format;
  card->variant = variant;
  // SetRemaining and CloseContains work through these two references, so they are filled in before
  // the first countdown value is set.
  card->closeText_ = closeText;
  card->closeRect_ = close;
  e.EndBatch();
  card->SetRemaining(countdownSeconds);
  return card;
}

void HouseAdCard::SetRemaining(double seconds) {
  double before = remaining_;
  // Negative time counts as zero, which makes the card closable.
  remaining_ = std::max(0.0, seconds);
  // Rewrites the label only when the rounded-up second changes: 4.9 to 4.2 stays at 5 and returns,
  // 4.2 to 3.9 writes "Close in 4", and 0.3 to 0 writes the close text.
  if (std::ceil(before) == std::ceil(remaining_) && closeText_ && !closeText_->text.empty()) return;
  if (eng::UIText* t = closeText_.get())
    t->text = closable() ? "Close  X" : fmt::format("Close in {}", int(std::ceil(remaining_)));
}

bool HouseAdCard::CloseContains(float x, float y) const {
  eng::RectTransform* rt = closeRect_.get();
  // Without a close control no point hits it.
  if (!rt) return false;
  eng::Rect r = rt->screenRect();
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

std::string HouseAdCard::DumpState() const {
  nlohmann::json j;
  j["format"] = format;
  j["variant"] = variant;
  j["remaining"] = remaining_;
  j["closable"] = closable();
  return j.dump();
}

HouseBannerStrip* HouseBannerStrip::Create(eng::Engine& e, bool top, int variant) {
  e.BeginBatch();
  eng::GameObject* root = MakeCanvas(e, "HouseBanner", kBannerOrder);
  auto* strip = Element(e, "Strip", root);
  // Anchors span the full width at one edge and the pivot lies on that edge, so the strip grows
  // inwards. A sizeDelta of {0, 64} then means as wide as the canvas and 64 high.
  strip->anchorMin = {0, top ? 1.0f : 0.0f};
  strip->anchorMax = {1, top ? 1.0f : 0.0f};
  strip->pivot = {0.5f, top ? 1.0f : 0.0f};
  strip->anchoredPosition = {0, 0};
  strip->sizeDelta = {0, 64};
  AddCreative(e, strip->gameObject(), "HouseAdBannerCreative", variant, "TriPeaks Solitaire");
  auto* b = root->AddComponent<HouseBannerStrip>();
  b->top = top;
  e.EndBatch();
  return b;
}

std::string HouseBannerStrip::DumpState() const {
  nlohmann::json j;
  j["top"] = top;
  // Tells whether the strip is active, not whether its banner has loaded.
  j["visible"] = gameObject()->activeInHierarchy();
  return j.dump();
}

}  // namespace platform
