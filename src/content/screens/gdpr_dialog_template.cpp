// The consent dialog's template "GDPRDialogController": its own camera over any
// screen, a dark backdrop that takes the pointer while it is up, and two pages
// in the interface art. The texts here are the ones shown when the maker's
// server gives none.
#include "content/screens/gdpr_dialog_template.h"

#include <algorithm>

#include "consent/gdpr_dialog.h"
#include "consent/gdpr_dialog_controller.h"
#include "consent/label_fit.h"
#include "consent/policy_link.h"
#include "content/art/ui_art.h"
#include "content/art/ui_objects.h"
#include "content/art/ui_palette.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/view/camera.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/rubber_button.h"
#include "engine/text/translation.h"

namespace content::screens {
namespace {

using content::art::ui_objects::ButtonLook;

// Far from every screen's own stage, so no other camera sees it.
constexpr eng::Vec3 kDialogPlace{0, 5000, 0};
constexpr float kPageWidth = 5.4f, kPageHeight = 6.4f;  // world units: 100 reference units each
constexpr float kTextWidth = 4.7f;

// The game's own question, shown until (and unless) the maker's server sends its
// texts, which are shown as sent.
constexpr const char* kTitle = eng::TrMark("Ads and your data");
constexpr const char* kText1 = eng::TrMark(
    "TriPeaks is free because it shows ads. May the ads be chosen to suit your interests? "
    "The game plays the same either way, and you can change your answer at any time from the Help screen.");
constexpr const char* kText2 = eng::TrMark(
    "You chose ads that are not personalised: you will see as many ads as before, but none chosen "
    "from data about you. Agree to keep this choice, or go back.");

eng::TextMesh* Label(eng::Engine& e, eng::GameObject* parent, const char* name, const std::string& text, float height,
                     eng::Vec2 at, float boxW, float boxH, bool bold) {
  eng::TextMesh* t = content::art::ui_objects::BuildLabel(e, parent, name, text, height, kConsentLayer);
  t->fontStyle = bold ? eng::FontStyle::Bold : eng::FontStyle::Normal;
  t->transform().SetLocalPosition({at.x, at.y, -0.03f});
  auto* fit = t->gameObject()->AddComponent<consent::LabelFit>();
  fit->maxWidth = boxW;
  fit->maxHeight = boxH;
  return t;
}

ui::GenericButton* Button(eng::Engine& e, eng::GameObject* page, const char* name, const std::string& label,
                          float width, float height, eng::Vec2 at, float ppu, consent::GDPRDialogController* handler) {
  ButtonLook look;
  look.width = width;
  look.height = height;
  look.pixelsPerUnit = ppu;
  look.layer = kConsentLayer;
  look.label = label;
  eng::GameObject* o = content::art::ui_objects::BuildButton(e, page, name, look);
  o->transform().SetLocalPosition({at.x, at.y, -0.05f});
  auto* b = o->AddComponent<ui::RubberButton>();
  b->mLabel = label;
  b->mButtonHandler = handler;
  // A long label from the server stays on its button: the button's label fit runs
  // again on a new text.
  return b;
}

// The panel as a grid of small quads: SDL's software renderer (headless runs)
// draws one of the two halves of a quad wrong once it spans about a thousand
// pixels, which a dialog does on a large display.
eng::MeshPtr GridQuad(float w, float h, int n) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = "GridQuad";
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = float(i) / float(n), v = float(j) / float(n);
      m->vertices.push_back({(u - 0.5f) * w, (v - 0.5f) * h, 0});
      m->uv.push_back({u, v});
    }
  std::vector<int> tris;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
      // Clockwise as the viewer sees it, as Mesh::Quad.
      tris.insert(tris.end(), {a, c, b, a, d, c});
    }
  m->SetTriangles(std::move(tris), 0);
  m->RecalculateBounds();
  return m;
}

void Link(ui::GenericButton* a, ui::GenericButton* b, bool horizontal) {
  (horizontal ? a->tabbingRight : a->tabbingDown).emplace_back(b);
  (horizontal ? b->tabbingLeft : b->tabbingUp).emplace_back(a);
}

// A page pops in and shrinks away; once gone it goes inactive, so its buttons
// take no pointer and no focus.
eng::GameObject* Page(eng::Engine& e, eng::GameObject* parent, const char* name, float ppu) {
  eng::GameObject* page = e.CreateObject(name, parent);
  page->transform().SetLocalPosition({0, 0, -0.5f});
  eng::GameObject* panel = content::art::ui_objects::BuildPanel(e, page, "Panel", kPageWidth, kPageHeight, ppu,
                                                                kConsentLayer, content::art::ui_art::PanelLook::Dialog);
  panel->GetComponent<eng::MeshFilter>()->mesh = GridQuad(kPageWidth, kPageHeight, 4);
  auto* box = panel->AddComponent<eng::BoxCollider2D>();
  box->size = {kPageWidth, kPageHeight};
  box->layer = kConsentLayer;
  auto* animator = page->AddComponent<eng::Animator>();
  animator->state = "Hidden";
  page->transform().SetLocalScale({0.6f, 0.6f, 1});
  animator->AddTriggerTransition("", "On", "Shown");
  animator->AddTriggerTransition("", "Off", "Hidden");
  eng::Ref<eng::GameObject> self(page);
  animator->onStateEntered = [self](const std::string& state) {
    eng::GameObject* p = self.get();
    if (!p) return;
    eng::Tween::StopAll(p);
    if (state == "Shown") {
      p->transform().SetLocalScale({0.6f, 0.6f, 1});
      eng::Tween::Scale(p, {1, 1, 1}, 0.3f).SetEase(eng::Ease::OutBack);
    } else {
      eng::Tween::Scale(p, {0.6f, 0.6f, 1}, 0.18f).SetEase(eng::Ease::InSine).SetOnComplete([self] {
        if (self) self->SetActive(false);
      });
    }
  };
  page->AddComponent<consent::GDPRDialog>()->animator = animator;
  return page;
}

eng::GameObject* BuildDialog(eng::Engine& e) {
  eng::GameObject* root = e.CreateObject("GDPRDialogController");
  root->transform().SetPosition(kDialogPlace);
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  auto* controller = root->AddComponent<consent::GDPRDialogController>();
  controller->canvasScaler = scaler;
  // Its own policy link, so learn more opens the ad policy on any screen.
  root->AddComponent<consent::PolicyLink>();

  eng::GameObject* camObject = e.CreateObject("DialogCamera", root);
  auto* cam = camObject->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->depth = 50;
  cam->clearFlags = eng::CameraClear::DepthOnly;
  cam->cullingMask = 1 << kConsentLayer;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 40;
  eng::GameObject* black = e.CreateObject("BlackArea", root);
  // A unit square, stretched over the whole view by the layout.
  content::art::ui_objects::AddQuad(black, 1, 1, content::art::ui_art::WhiteTexture(e), kConsentLayer);
  auto* shade = black->GetComponent<eng::MeshRenderer>();
  shade->materials[0]->color = {0, 0, 0, 0};
  auto* blocker = black->AddComponent<eng::BoxCollider2D>();
  blocker->size = {1, 1};
  blocker->layer = kConsentLayer;
  blocker->SetEnabled(false);
  auto* darkness = black->AddComponent<eng::Animator>();
  darkness->state = "Clear";
  darkness->AddBoolTransition("Clear", "Running", true, "Dark");
  darkness->AddBoolTransition("Dark", "Running", false, "Clear");
  eng::Ref<eng::GameObject> blackRef(black);
  darkness->onStateEntered = [blackRef](const std::string& state) {
    eng::GameObject* b = blackRef.get();
    if (!b) return;
    bool dark = state == "Dark";
    // While dark it takes every click meant for the screen below.
    if (auto* c = b->GetComponent<eng::BoxCollider2D>()) c->SetEnabled(dark);
    auto* r = b->GetComponent<eng::MeshRenderer>();
    eng::Ref<eng::MeshRenderer> rr(r);
    eng::Tween::StopAll(b);
    eng::Tween::Value(b, r->materials[0]->color.a, dark ? content::art::ui_palette::kShade.a : 0, 0.3f, [rr](float a) {
      if (rr) rr->materials[0]->color = {0, 0, 0, a};
    });
  };
  black->AddComponent<consent::GDPRBlackArea>();

  // Lays out once now, so the art is drawn at the size it will be shown.
  controller->AdjustPositions();
  const float ppu = 100 * controller->layoutScale;

  eng::GameObject* pages = e.CreateObject("GDPR", root);
  const float bodyTop = 2.05f, bodyBottom = -1.15f;

  eng::GameObject* p1 = Page(e, pages, "GDPRDialog1", ppu);
  Label(e, p1, "TitleText", eng::Tr(kTitle), 0.46f, {0, 2.6f}, kTextWidth, 0.62f, true);
  Label(e, p1, "Text", eng::Tr(kText1), 0.3f, {0, (bodyTop + bodyBottom) / 2}, kTextWidth, bodyTop - bodyBottom, false);
  auto* yes = Button(e, p1, "YesButton", eng::Tr("Yes"), 2.2f, 0.82f, {-1.25f, -1.75f}, ppu, controller);
  auto* no = Button(e, p1, "NoButton", eng::Tr("No"), 2.2f, 0.82f, {1.25f, -1.75f}, ppu, controller);
  auto* more = Button(e, p1, "LearnMoreButton", eng::Tr("Learn more"), 3.2f, 0.66f, {0, -2.7f}, ppu, controller);
  Link(yes, no, true);
  Link(yes, more, false);
  no->tabbingDown.emplace_back(more);
  more->tabbingUp.emplace_back(yes);
  more->tabbingUp.emplace_back(no);

  eng::GameObject* p2 = Page(e, pages, "GDPRDialog2", ppu);
  Label(e, p2, "TitleText", eng::Tr("Ads not personalised"), 0.46f, {0, 2.6f}, kTextWidth, 0.62f, true);
  Label(e, p2, "Text", eng::Tr(kText2), 0.3f, {0, (bodyTop + bodyBottom) / 2 - 0.2f}, kTextWidth, bodyTop - bodyBottom, false);
  auto* agree = Button(e, p2, "AgreeButton", eng::Tr("Agree"), 2.2f, 0.82f, {-1.25f, -2.2f}, ppu, controller);
  auto* back = Button(e, p2, "BackButton", eng::Tr("Back"), 2.2f, 0.82f, {1.25f, -2.2f}, ppu, controller);
  Link(agree, back, true);

  root->AddComponent<ui::ButtonController>();
  controller->activeButton = yes;
  return root;
}

}  // namespace

void RegisterGDPRDialogTemplate(eng::Engine& engine) {
  engine.RegisterTemplate("GDPRDialogController", [](eng::Engine& e) { return BuildDialog(e); });
}

}  // namespace content::screens
