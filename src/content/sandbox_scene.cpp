/*
 * Builds two scenes in code, with pictures painted here pixel by pixel. Checker and Face make the
 * textures, Quad wraps one in a mesh and material on a new object, and Build and BuildStress place
 * the results in front of a camera. Movement comes from Spinner and SliderSweep, which work out
 * their state from the global time in each Update and so carry nothing over between frames.
 */
#include "content/sandbox_scene.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/view/camera.h"

namespace content {
namespace {

// Turns its object about the vertical axis, a full turn every `period` seconds.
class Spinner : public eng::Component {
 public:
  // Seconds per turn; must not be zero, as Update divides by it.
  float period = 4;
  void Update() override {
    // The angle comes from the time itself, so rounding errors don't add up and spinners with
    // equal periods stay in step. With period 4 at 5 seconds, 1.25 turns leave 0.25, which is 90
    // degrees.
    float a = std::fmod(eng::Time::time() / period, 1.0f) * 360.0f;
    transform().SetLocalEulerAngles({0, a, 0});
  }
};

// Moves the slider back and forth so the fill can be seen working.
class SliderSweep : public eng::Component {
 public:
  void Update() override {
    // The sine is scaled from -1..1 to 0..1, and one sweep there and back takes about 6.3 seconds.
    // Without a Slider on the same object nothing happens.
    if (auto* s = gameObject()->GetComponent<eng::Slider>()) s->SetValue(0.5f + 0.5f * std::sin(eng::Time::time()));
  }
};

// `cell` is the side of one square in pixels and must not be zero. Colour parts are expected in
// 0..1, since they are scaled by 255 and cut to a byte.
eng::TexturePtr Checker(const std::string& name, int size, int cell, eng::Color a, eng::Color b) {
  auto t = std::make_shared<eng::Texture>(name, size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // An odd sum of the cell indices picks `a`. With cell 8, pixel (0, 0) gives 0 and takes `b`,
      // while (8, 0) gives 1 and takes `a`.
      const eng::Color& c = ((x / cell) + (y / cell)) % 2 ? a : b;
      t->SetPixel(x, y, uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255);
    }
  t->MarkChanged();
  return t;
}

// A card-like face: rounded paper with a coloured band, so each side is easy to tell.
eng::TexturePtr Face(const std::string& name, eng::Color band) {
  const int w = 100, h = 140, r = 12;
  auto t = std::make_shared<eng::Texture>(name, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The nearest point of the inner rectangle, x 12..87 and y 12..127. Inside it the distance
      // is 0, so one radius test rounds all four corners and leaves the straight sides whole.
      int cx = std::clamp(x, r, w - 1 - r), cy = std::clamp(y, r, h - 1 - r);
      float d = std::hypot(float(x - cx), float(y - cy));
      // Pixels beyond the radius are not written and stay as the new texture had them. The corner
      // (0, 0) is about 17 away from (12, 12), so it is skipped.
      if (d > r) continue;
      // Integer division gives 46 and 93, so the band covers rows 47 to 92.
      bool inBand = y > h / 3 && y < 2 * h / 3;
      eng::Color c = inBand ? band : eng::Color(0.97f, 0.96f, 0.92f);
      // Softens the rim: a distance of 11 gives full alpha, while exactly 12 gives 0.5, stored as
      // 127.
      uint8_t alpha = uint8_t(std::clamp(r - d + 0.5f, 0.0f, 1.0f) * 255);
      t->SetPixel(x, y, uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), alpha);
    }
  t->MarkChanged();
  return t;
}

// `pos` is relative to `parent` when there is one. Each quad gets a material of its own, so
// changing one quad's tiling leaves others with the same texture alone.
eng::GameObject* Quad(eng::Engine& e, const std::string& name, eng::Vec3 pos, float w, float h,
                      eng::TexturePtr tex, eng::GameObject* parent = nullptr) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(pos);
  o->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(w, h);
  auto mat = std::make_shared<eng::Material>();
  mat->mainTexture = std::move(tex);
  o->AddComponent<eng::MeshRenderer>()->SetMaterial(mat);
  return o;
}

void Build(eng::Engine& e) {
  eng::GameObject* camObj = e.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 5;
  cam->backgroundColor = {0.05f, 0.32f, 0.18f, 1};

  // A floor of small textured tiles, and one quad tiled 3 x 2 through its material.
  auto checker = Checker("SandboxChecker", 64, 8, {0.85f, 0.85f, 0.8f}, {0.25f, 0.45f, 0.35f});
  for (int i = 0; i < 10; ++i) {
    // Centres run from -7.2 to 7.2; a step of 1.6 under tiles 1.4 wide leaves gaps of 0.2.
    float x = -7.2f + 1.6f * float(i);
    Quad(e, "Tile" + std::to_string(i), {x, -3.8f, 2}, 1.4f, 1.4f, checker);
  }
  eng::GameObject* tiled = Quad(e, "Tiled", {-5, 1, 1}, 4, 3, checker);
  // The checker has 8 squares a side, so 3 x 2 repeats show 24 x 16 squares. The even count lets
  // the pattern alternate across the seams.
  tiled->GetComponent<eng::MeshRenderer>()->material()->mainTextureScale = {3, 2};

  // A card-sized pair of quads back to back: the front faces the viewer, the back
  // is turned half a turn, so as the pair spins each side shows in turn.
  eng::GameObject* card = e.CreateObject("SpinningCard");
  card->transform().SetPosition({1.5f, 0.8f, 0});
  // The spinner sits on the parent, so both faces turn together and the back keeps its own local
  // half turn.
  card->AddComponent<Spinner>();
  Quad(e, "Front", {0, 0, 0}, 2.5f, 3.5f, Face("SandboxFront", {0.8f, 0.1f, 0.12f}), card);
  eng::GameObject* back = Quad(e, "Back", {0, 0, 0}, 2.5f, 3.5f, Face("SandboxBack", {0.1f, 0.2f, 0.7f}), card);
  back->transform().SetLocalEulerAngles({0, 180, 0});

  eng::GameObject* title = e.CreateObject("Title");
  title->transform().SetPosition({0, 4.2f, 0});
  auto* text = title->AddComponent<eng::TextMesh>();
  text->text = "TriPeaks sandbox";
  text->characterSize = 0.6f;
  text->fontSize = 16;
  text->anchor = eng::TextAnchor::MiddleCenter;
  text->alignment = eng::TextAlignment::Center;
  text->color = {1, 0.92f, 0.3f, 1};
  text->fontStyle = eng::FontStyle::Bold;

  // The interface layer: an image in the top-right corner and a slider below it.
  eng::GameObject* canvasObj = eng::CreateScaledCanvas(e, "Canvas", nullptr, 0, {1280, 720});

  eng::GameObject* img = e.CreateObject("Image", canvasObj);
  auto* imgRt = img->AddComponent<eng::RectTransform>();
  // Anchor and pivot are both the top-right corner, so negative offsets move the image inwards
  // from it.
  imgRt->anchorMin = imgRt->anchorMax = {1, 1};
  imgRt->pivot = {1, 1};
  imgRt->anchoredPosition = {-24, -24};
  imgRt->sizeDelta = {160, 160};
  img->AddComponent<eng::UIImage>()->texture = Face("SandboxImage", {0.95f, 0.6f, 0.1f});

  eng::GameObject* sliderObj = e.CreateObject("Slider", canvasObj);
  auto* sRt = sliderObj->AddComponent<eng::RectTransform>();
  sRt->anchorMin = sRt->anchorMax = {1, 1};
  sRt->pivot = {1, 1};
  // The image ends 24 + 160 = 184 below the top, so starting at 210 leaves a gap of 26.
  sRt->anchoredPosition = {-24, -210};
  sRt->sizeDelta = {240, 24};
  eng::GameObject* bg = e.CreateObject("Background", sliderObj);
  auto* bgRt = bg->AddComponent<eng::RectTransform>();
  bgRt->anchorMin = {0, 0};
  bgRt->anchorMax = {1, 1};
  // With the anchors at opposite corners, a zero size delta makes the background exactly as large
  // as the slider.
  bgRt->sizeDelta = {0, 0};
  bg->AddComponent<eng::UIImage>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
  eng::GameObject* fill = e.CreateObject("Fill", sliderObj);
  auto* fillRt = fill->AddComponent<eng::RectTransform>();
  fillRt->anchorMin = {0, 0};
  fillRt->anchorMax = {1, 1};
  fillRt->sizeDelta = {0, 0};
  fill->AddComponent<eng::UIImage>()->color = {0.3f, 0.8f, 0.4f, 1};
  eng::GameObject* handle = e.CreateObject("Handle", sliderObj);
  auto* hRt = handle->AddComponent<eng::RectTransform>();
  hRt->sizeDelta = {20, 36};
  handle->AddComponent<eng::UIImage>()->color = {1, 1, 1, 1};
  auto* slider = sliderObj->AddComponent<eng::Slider>();
  slider->fillRect = fillRt;
  slider->handleRect = hRt;
  // Set after both rects are assigned, so the slider already has them when the value arrives.
  // SliderSweep replaces this value once it updates.
  slider->SetValue(0.6f);
  sliderObj->AddComponent<SliderSweep>();
}

// The measuring load: 60 textured, slowly turning quads and 5 text meshes.
void BuildStress(eng::Engine& e) {
  eng::GameObject* camObj = e.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<eng::Camera>()->orthographicSize = 5;
  auto front = Face("StressFace", {0.8f, 0.1f, 0.12f});
  for (int i = 0; i < 60; ++i) {
    // Fills rows of 11 from the bottom up; the sixth row gets the last five. Quad 59 falls in
    // column 4, row 5, at x = -1.5 and y = 5.4.
    float x = -7.5f + 1.5f * float(i % 11), y = -3.6f + 1.8f * float(i / 11);
    eng::GameObject* q = Quad(e, "Quad" + std::to_string(i), {x, y, float(i % 7) * 0.1f}, 1.2f, 1.68f, front);
    // Periods run from 3 to 7 seconds, so neighbouring quads in a row turn at different speeds.
    q->AddComponent<Spinner>()->period = 3.0f + float(i % 5);
  }
  for (int i = 0; i < 5; ++i) {
    eng::GameObject* t = e.CreateObject("Text" + std::to_string(i));
    t->transform().SetPosition({-6.0f + 3.0f * float(i), 4.4f, -1});
    auto* tm = t->AddComponent<eng::TextMesh>();
    tm->text = "Score " + std::to_string(1000 * (i + 1));
    tm->characterSize = 0.4f;
    tm->anchor = eng::TextAnchor::MiddleCenter;
  }
}

}  // namespace

void RegisterSandboxScene(eng::Engine& engine) {
  engine.RegisterScene("Sandbox", Build);
  engine.RegisterScene("SandboxStress", BuildStress);
}

}  // namespace content
