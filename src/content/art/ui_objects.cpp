/*
 * Assembles interface objects from quads, text and the cached art. BuildButton makes a panel that
 * carries the collider, then hangs the other looks, the icon, the label and the focus ring on it
 * as children at fixed depths. World sizes become texture pixels through the pixels per unit the
 * caller passes, so that value has to come from the camera that shows the object. Visibility is
 * set here just for the starting state.
 */
#include "content/art/ui_objects.h"

#include <algorithm>
#include <cmath>

#include "consent/label_fit.h"
#include "content/art/ui_palette.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/view/camera.h"

namespace content::art {

namespace ui_objects {
namespace {

// Children stack towards the viewer (smaller z is nearer).
constexpr float kLayerStep = 0.01f;
// Cancels out of a label's size, because BuildLabel divides by it again.
constexpr int kFontSize = 32;

// Rounds to the nearest pixel and never returns less than one: 1.2 units at 60 pixels per unit
// give 72.
int Px(float units, float ppu) { return std::max(1, int(std::lround(units * ppu))); }

// `depth` orders the children of one parent. BuildButton uses 1 for pressed, 2 for disabled, 3 for
// icons, 4 for the text and 5 for the focus ring.
eng::GameObject* Child(eng::Engine& e, eng::GameObject* parent, const char* name, int depth) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition({0, 0, -kLayerStep * float(depth)});
  return o;
}

}  // namespace

float PixelsPerUnit(const eng::Camera& camera) {
  const float h = camera.pixelHeight();
  // The orthographic size is half the visible height, so 1080 pixels at size 5 give 108. A
  // perspective camera or a size of zero falls back to 100, ButtonLook's default.
  return camera.orthographic && camera.orthographicSize > 0 ? h / (2 * camera.orthographicSize) : 100;
}

eng::MeshRenderer* AddQuad(eng::GameObject* o, float width, float height, const eng::TexturePtr& texture, int layer) {
  o->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(width, height);
  auto* r = o->AddComponent<eng::MeshRenderer>();
  // Each quad gets its own material, so tinting one leaves others with the same texture unchanged.
  auto m = std::make_shared<eng::Material>();
  m->mainTexture = texture;
  r->SetMaterial(m);
  r->layer = layer;
  return r;
}

eng::TextMesh* BuildLabel(eng::Engine& e, eng::GameObject* parent, const std::string& name, const std::string& text,
                          float height, int layer) {
  eng::GameObject* o = e.CreateObject(name, parent);
  auto* t = o->AddComponent<eng::TextMesh>();
  t->text = text;
  t->fontSize = kFontSize;
  // Font size times character size comes to ten times the height, whatever kFontSize is: a height
  // of 0.5 gives 0.15625.
  t->characterSize = height * 10 / float(kFontSize);
  t->fontStyle = eng::FontStyle::Bold;
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->alignment = eng::TextAlignment::Center;
  t->color = content::art::ui_palette::kInk;
  t->layer = layer;
  return t;
}

eng::GameObject* BuildPanel(eng::Engine& e, eng::GameObject* parent, const std::string& name, float width, float height,
                            float ppu, int layer, content::art::ui_art::PanelLook look) {
  eng::GameObject* o = e.CreateObject(name, parent);
  AddQuad(o, width, height, content::art::ui_art::PanelTexture(e, Px(width, ppu), Px(height, ppu), look), layer);
  return o;
}

eng::GameObject* BuildButton(eng::Engine& e, eng::GameObject* parent, const std::string& name, const ButtonLook& look) {
  using content::art::ui_art::PanelLook;
  const float w = look.width, h = look.height, ppu = look.pixelsPerUnit;
  const int wPx = Px(w, ppu), hPx = Px(h, ppu);
  eng::GameObject* b = BuildPanel(e, parent, name, w, h, ppu, look.layer, PanelLook::Normal);
  auto* box = b->AddComponent<eng::BoxCollider2D>();
  // The collider matches the panel and not the wider focus ring, so the ring does not enlarge the
  // area that can be hit.
  box->size = {w, h};
  box->layer = look.layer;

  eng::GameObject* down = Child(e, b, "DownState", 1);
  AddQuad(down, w, h, content::art::ui_art::PanelTexture(e, wPx, hPx, PanelLook::Pressed), look.layer);
  eng::GameObject* disabled = Child(e, b, "DisabledState", 2);
  AddQuad(disabled, w, h, content::art::ui_art::PanelTexture(e, wPx, hPx, PanelLook::Disabled), look.layer);
  disabled->SetActive(false);

  // Icon on the left of a labelled button, centred on a bare one.
  const float iconSize = h * 0.62f;
  const bool labelled = !look.label.empty();
  // With the default 4 x 1.2 button the icon is 0.744 wide and centred at -1.34, ending at -0.968.
  const float iconX = labelled ? -w / 2 + h * 0.55f : 0;
  auto icon = [&](const char* child, bool off) {
    eng::GameObject* o = Child(e, b, child, 3);
    // Replaces the position Child set, so the depth has to be repeated here.
    o->transform().SetLocalPosition({iconX, 0, -kLayerStep * 3});
    AddQuad(o, iconSize, iconSize, content::art::ui_art::IconTexture(e, look.icon, Px(iconSize, ppu), off), look.layer);
    return o;
  };
  if (look.icon != content::art::ui_art::Icon::None) {
    if (look.toggle) {
      icon("On", false);
      // Both switch pictures exist from the start, with the plain one showing.
      icon("Off", true)->SetActive(false);
    } else {
      icon("Icon", false);
    }
  }
  if (labelled) {
    eng::TextMesh* t = BuildLabel(e, b, "Text", look.label, h * 0.42f, look.layer);
    const bool withIcon = look.icon != content::art::ui_art::Icon::None;
    const float shift = withIcon ? h * 0.3f : 0;
    t->transform().SetLocalPosition({shift, 0, -kLayerStep * 4});
    // The label keeps clear of the rim and the rounded ends (and of the icon), on
    // one line: a long one is drawn smaller.
    const float margin = std::min(w, h) * 0.2f;
    float room = w - 2 * margin;
    // The first limit keeps the margin on the right of the shifted text, the second a gap of a
    // tenth of the height after the icon. For 4 x 1.2 they are 2.8 and 2.416, so the text may span
    // -0.848 to 1.568.
    if (withIcon) room = std::min(w - 2 * margin - 2 * shift, w - 1.32f * h);
    auto* fit = t->gameObject()->AddComponent<consent::LabelFit>();
    // On a button not much wider than tall the room can fall below zero, so at least 30% of the
    // width is granted.
    fit->maxWidth = std::max(room, w * 0.3f);
    fit->maxHeight = h * 0.62f;
  }
  // The ring reaches outside the panel, so it shows around it; on a tall button
  // (a card set's) it stays a ring, not a band.
  const float ring = std::clamp(h * 0.16f, 4.0f / ppu, 14.0f / ppu);
  eng::GameObject* hl = Child(e, b, "Highlighter", 5);
  // The quad grows by the same ring the texture has as its border; if the two differed, the ring
  // would not line up with the panel. The clamp is 4 to 14 pixels: a height of 72 pixels gives
  // 11.52, one of 180 stops at 14.
  AddQuad(hl, w + 2 * ring, h + 2 * ring, content::art::ui_art::FocusTexture(e, wPx, hPx, Px(ring, ppu)), look.layer);
  hl->SetActive(false);
  return b;
}

}  // namespace ui_objects

}  // namespace content::art
