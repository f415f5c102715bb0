/*
 * Builds the parts the menu scenes are assembled from, all sized in world units on a stage whose
 * shape follows the display. The stage is worked out afresh from the display whenever a builder
 * needs it, and nothing here stores it. From it come the camera's framing and the pixels per unit
 * that decide how finely textures are drawn and how many pieces a quad is cut into. The camera
 * should exist before the backdrop, which fits itself to the main camera's view. Objects are laid
 * out once when built; the backdrop goes on following the view's size each frame.
 */
#include "content/screens/menu_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/drawn_ahead.h"
#include "content/art/title_art.h"
#include "content/art/ui_art.h"
#include "content/art/ui_objects.h"
#include "ui/generic_button.h"
#include "content/stage_view.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "engine/physics/box_collider.h"
#include "layout/custom_aspect_ratio_switcher.h"
#include "layout/fit_to_screen.h"
#include "layout/pillar_box.h"
#include "engine/ui/ratio_fitter.h"

namespace content::screens {
namespace {
// The camera looks towards larger z, so a smaller z is nearer the viewer. The backdrop lies 150
// units away, behind the menus near z 0 and inside the far plane at 300.
constexpr float kCameraZ = -100;
constexpr float kBackdropZ = 50;

// Keeps the backdrop over the whole view: the quad takes the view's size and shows
// the middle of its square picture at the view's shape, so nothing is stretched.
class BackdropFit : public eng::Component {
 public:
  // Does its work only when the view's size has changed; the remembered size starts at zero, so
  // the first call with a camera goes through. The size is remembered before the material is
  // looked up, so the material must be in place by then or the picture waits for the next resize.
  void LateUpdate() override {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const float h = cam->orthographicSize * 2, w = h * cam->aspect();
    if (w == lastW_ && h == lastH_) return;
    lastW_ = w;
    lastH_ = h;
    const eng::Vec3 c = cam->transform().position();
    gameObject()->transform().SetPosition({c.x, c.y, kBackdropZ});
    gameObject()->transform().SetLocalScale({w, h, 1});
    auto* r = gameObject()->GetComponent<eng::MeshRenderer>();
    if (!r || !r->material()) return;
    const float side = std::max(w, h);
    // The longer side shows the whole picture and the shorter one a centred strip. A 16 x 9 view
    // gives scale (1, 0.5625) and offset (0, 0.21875).
    const eng::Vec2 scale{w / side, h / side};
    r->material()->mainTextureScale = scale;
    r->material()->mainTextureOffset = {(1 - scale.x) / 2, (1 - scale.y) / 2};
  }

 private:
  float lastW_ = 0, lastH_ = 0;
};
}  // namespace

// A square display counts as landscape, since only a height greater than the width turns the stage
// tall.
Stage StageFor(eng::Engine& engine) {
  const eng::Display& d = engine.display();
  Stage s;
  if (d.height() > d.width()) {
    s.width = 9.4f;
    s.height = 16;
    s.portrait = true;
  }
  // The view's width once fitted: the stage's width or height across the safe
  // area, whichever needs more.
  const eng::Rect safe = d.safeArea();
  const float W = float(d.width());
  // The lower bound of 1 keeps an empty safe area from dividing by zero. A full 2560 x 1080 window
  // gives max(16, 21.33), so 21.33 units are in view.
  const float view = std::max(s.width * W / std::max(1.0f, safe.width), s.height * W / std::max(1.0f, safe.height));
  // Half the view plus half a stage puts the next page's stage edge at the view's edge, and the
  // extra 0.5 is a gap. For a view of 21.33 that is 10.67 + 8 + 0.5 = 19.17.
  s.pageStep = std::max(s.width, view / 2 + s.width / 2 + 0.5f);
  return s;
}

eng::GameObject* AddCamera(eng::Engine& engine) {
  const Stage stage = StageFor(engine);
  eng::GameObject* camObj = engine.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->farClipPlane = 300;
  cam->backgroundColor = {0.03f, 0.16f, 0.09f, 1};
  // The stage's height at first; the camera fitter widens the view for narrower
  // windows and the stage view keeps the stage inside the safe area.
  cam->orthographicSize = stage.height / 2;
  camObj->transform().SetPosition({0, 0, kCameraZ});
  eng::GameObject* bounds = engine.CreateObject("StageBounds");
  // The rectangle is given by its lower left corner and size, in world units.
  content::FitCameraToStage(cam, bounds, {stage.left(), stage.bottom(), stage.width, stage.height});
  return camObj;
}

float PixelsPerUnit(eng::Engine& engine) {
  const eng::Display& d = engine.display();
  const Stage s = StageFor(engine);
  // The smaller ratio is the one at which the whole stage fits: 1280 x 720 gives 80 on both axes.
  // It measures the whole display, not the safe area.
  return std::min(float(d.width()) / s.width, float(d.height()) / s.height);
}

// Vertices run row by row from the lower left, (nx + 1) * (ny + 1) of them, centred on the origin.
// Both counts must be at least 1, as the coordinates are divided by them.
std::shared_ptr<eng::Mesh> GridQuad(float w, float h, int nx, int ny) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = "GridQuad";
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      const float u = float(i) / float(nx), v = float(j) / float(ny);
      m->vertices.push_back({(u - 0.5f) * w, (v - 0.5f) * h, 0});
      m->uv.push_back({u, v});
    }
  std::vector<int> tris;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // The cell's corners: a and b on the lower edge, c and d above them. A single cell has a, b,
      // c, d = 0, 1, 2, 3 and gives the triangles 0 3 1 and 0 2 3.
      const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
      // Clockwise as the viewer sees it, as Mesh::Quad.
      tris.insert(tris.end(), {a, d, b, a, c, d});
    }
  m->SetTriangles(tris, 0);
  m->RecalculateBounds();
  return m;
}

eng::MeshRenderer* AddQuad(eng::GameObject* o, float width, float height, const eng::TexturePtr& texture) {
  // Large pictures go in pieces of at most about 256 pixels: the software renderer
  // garbles triangles that cover large parts of the window.
  const float ppu = PixelsPerUnit(eng::Engine::Get());
  // A width of 12.6 units at 80 pixels a unit is 1008 pixels, so 4 pieces. Past 16 pieces, or 4096
  // pixels, the pieces grow instead.
  const int nx = std::clamp(int(std::ceil(width * ppu / 256)), 1, 16);
  const int ny = std::clamp(int(std::ceil(height * ppu / 256)), 1, 16);
  o->AddComponent<eng::MeshFilter>()->mesh = GridQuad(width, height, nx, ny);
  auto* r = o->AddComponent<eng::MeshRenderer>();
  // Each quad gets its own material, so changing one quad's texture or offset leaves the others
  // alone.
  auto m = std::make_shared<eng::Material>();
  m->mainTexture = texture;
  r->SetMaterial(m);
  return r;
}

int BackdropPixels(eng::Engine& engine) {
  const eng::Display& d = engine.display();
  // Half the display's longer side, within limits: 1280 x 720 gives 640.
  return std::clamp(std::max(d.width(), d.height()) / 2, 256, 1024);
}

// The size is part of the key, so a picture drawn ahead for another display size is not picked up.
std::string BackdropKey(int px) { return "MenuBackdrop/" + std::to_string(px); }

eng::GameObject* AddBackdrop(eng::Engine& engine) {
  eng::GameObject* o = engine.CreateObject("Backdrop");
  o->transform().SetPosition({0, 0, kBackdropZ});
  const int px = BackdropPixels(engine);
  // A unit square, because BackdropFit scales it to the view. The grid is fixed at 12 x 12 as the
  // final size is not known here.
  o->AddComponent<eng::MeshFilter>()->mesh = GridQuad(1, 1, 12, 12);
  auto* r = o->AddComponent<eng::MeshRenderer>();
  auto m = std::make_shared<eng::Material>();
  m->mainTexture = content::art::TakeDrawnAhead(engine, BackdropKey(px),
                                                [px] { return content::art::MenuBackdropTexture(px, px); });
  r->SetMaterial(m);
  // Fitted at once rather than on the first frame's update. This comes after SetMaterial because
  // the fit also sets the material's texture scale and offset.
  o->AddComponent<BackdropFit>()->LateUpdate();
  return o;
}

eng::TextMesh* AddText(eng::GameObject* o, const std::string& text, float height, eng::Color color, bool bold) {
  auto* t = o->AddComponent<eng::TextMesh>();
  t->text = text;
  // The 32 here and the one in characterSize must stay equal, or the height comes out wrong. For a
  // height of 0.55, characterSize is 0.171875, and 32 * 0.171875 / 10 is 0.55 again.
  t->fontSize = 32;
  // A line is about fontSize * characterSize / 10 units high.
  t->characterSize = height * 10 / 32;
  t->fontStyle = bold ? eng::FontStyle::Bold : eng::FontStyle::Normal;
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->alignment = eng::TextAlignment::Center;
  t->color = color;
  return t;
}

eng::Slider* AddProgressBar(eng::Engine& engine, float heightFraction, eng::UIImage** fillImage) {
  eng::GameObject* root = engine.CreateObject("ProgressCanvas");
  root->AddComponent<eng::Canvas>();
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->screenMatchMode = eng::ScreenMatchMode::MatchWidthOrHeight;
  // Wide windows scale the bar with their height, tall ones with their width, so
  // it keeps its share of the window and never runs off a narrow one.
  auto* bands = root->AddComponent<layout::CustomAspectRatioSwitcher>();
  bands->veryWideScaling = 1;
  bands->wideScaling = 1;
  bands->squareishScaling = 0.5f;
  bands->tallScaling = 0;
  bands->veryTallScaling = 0;

  eng::GameObject* track = engine.CreateObject("ProgressBar", root);
  auto* rt = track->AddComponent<eng::RectTransform>();
  // Both anchors are the same point, so the bar does not stretch with the window: its size is
  // sizeDelta alone, in units of the 1280 x 720 reference.
  rt->anchorMin = {0.5f, heightFraction};
  rt->anchorMax = {0.5f, heightFraction};
  rt->sizeDelta = {560, 30};
  auto* trackImage = track->AddComponent<eng::UIImage>();
  trackImage->texture = content::art::ProgressTrackTexture(560, 30);
  trackImage->raycastTarget = false;

  eng::GameObject* fill = engine.CreateObject("Fill", track);
  auto* frt = fill->AddComponent<eng::RectTransform>();
  frt->Stretch();
  auto* img = fill->AddComponent<eng::UIImage>();
  img->texture = content::art::ProgressFillTexture(560, 30);
  img->type = eng::ImageType::Filled;
  img->fillMethod = eng::FillMethod::Horizontal;
  img->raycastTarget = false;
  if (fillImage) *fillImage = img;

  auto* slider = track->AddComponent<eng::Slider>();
  slider->fillRect = frt;
  slider->SetMinValue(0);
  slider->SetMaxValue(100);
  slider->SetValue(0);
  return slider;
}

eng::GameObject* BuildButtonObject(eng::Engine& engine, eng::GameObject* parent, const std::string& name,
                                   const std::string& label, float width, float height, content::art::ui_art::Icon icon,
                                   bool toggle) {
  content::art::ui_objects::ButtonLook look;
  look.width = width;
  look.height = height;
  look.pixelsPerUnit = PixelsPerUnit(engine);
  look.label = label;
  look.icon = icon;
  look.toggle = toggle;
  return content::art::ui_objects::BuildButton(engine, parent, name, look);
}

// Links are added in both directions and appended to those already there, so calling it twice for
// a pair lists the neighbour twice. A null on either side makes it do nothing.
void Below(ui::GenericButton* above, ui::GenericButton* below) {
  if (!above || !below) return;
  above->tabbingDown.emplace_back(below);
  below->tabbingUp.emplace_back(above);
}

void RightOf(ui::GenericButton* left, ui::GenericButton* right) {
  if (!left || !right) return;
  left->tabbingRight.emplace_back(right);
  right->tabbingLeft.emplace_back(left);
}

eng::GameObject* AddPillarBox(eng::Engine& engine) {
  const Stage st = StageFor(engine);
  eng::GameObject* box = engine.CreateObject("PillarBox");
  // The stage's own shape, which the pillar box reads.
  eng::GameObject* shape = engine.CreateObject("StageShape", box);
  // The ratio is taken when the box is built: 16 / 9 is about 1.78, and 9.4 / 16 is 0.5875.
  shape->AddComponent<eng::AspectRatioFitter>()->aspectRatio = st.width / st.height;
  // Nothing is drawn at the stage's sides: the felt runs on to the window's edges.
  eng::GameObject* sides = engine.CreateObject("SideRims");
  box->AddComponent<layout::PillarBox>()->panel = sides;
  return sides;
}

void FitToWidth(eng::Engine& engine, eng::GameObject* o, float width) {
  eng::GameObject* bounds = engine.CreateObject("FitBounds", o);
  auto* box = bounds->AddComponent<eng::BoxCollider2D>();
  box->size = {width, 0.1f};
  // The collider is there only to carry the width, so it is switched off.
  box->SetEnabled(false);
  auto* fit = o->AddComponent<layout::FitWidthToScreen>();
  // A limit of 1 lets the fit shrink the object but not enlarge it.
  fit->maxScaling = 1;
  o->AddComponent<content::RefitOnResize>();
}

eng::GameObject* AddPanel(eng::Engine& engine, eng::GameObject* parent, const std::string& name, eng::Vec3 position,
                          float width, float height) {
  eng::GameObject* o = engine.CreateObject(name, parent);
  o->transform().SetLocalPosition(position);
  const float ppu = PixelsPerUnit(engine);
  // Only the texture's size is limited, while the quad keeps its size in units. At 120 pixels a
  // unit, a 12.6 x 6.9 panel gets 1024 x 828 pixels instead of 1512 x 828.
  const int w = std::clamp(int(width * ppu), 8, 1024), h = std::clamp(int(height * ppu), 8, 1024);
  AddQuad(o, width, height, content::art::ui_art::PanelTexture(engine, w, h, content::art::ui_art::PanelLook::Dialog));
  return o;
}

}  // namespace content::screens
