/*
 * Checks canvas layout, the geometry that is drawn and the handling of the pointer on an 800 by
 * 600 display. The fixture builds an engine with one canvas, and tests hang elements under it with
 * Element. They then read rectangles back, inspect the vertices of a render build, or queue mouse
 * input and step the engine so that components count the calls they get. Two coordinate systems
 * meet here: screenRect and queued mouse positions count y upwards from the bottom left, while
 * render vertices and immediate-mode rectangles count it downwards from the top left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/immediate_gui.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "fake_text_service.h"
#include "support/test_engine.h"

namespace {

using eng::GameObject;
using eng::Rect;
using eng::RectTransform;
using eng::Vec2;

// Compares position and size field by field, so a failure names the one that is off. It serves for
// pixel rectangles, local rectangles and texture ranges alike.
void ExpectRect(Rect a, Rect b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.width, b.width, eps);
  EXPECT_NEAR(a.height, b.height, eps);
}

// The display size is fixed through the options because the expected pixels in the tests are
// worked out from 800 by 600.
struct UiFixture : ::testing::Test {
  testing_support::TestEngine e{[] {
    eng::EngineOptions o;
    o.displayWidth = 800;
    o.displayHeight = 600;
    return o;
  }()};
  GameObject* root = nullptr;
  eng::Canvas* canvas = nullptr;

  UiFixture() {
    root = e->CreateObject("Canvas");
    canvas = root->AddComponent<eng::Canvas>();
  }
  // Creates a child with the given anchors. Where the two anchors coincide, size is the element's
  // size; where they differ, it is added to the span between them, so a negative size leaves a
  // margin. The position places the pivot relative to the anchors.
  RectTransform* Element(const char* name, GameObject* parent, Vec2 aMin, Vec2 aMax, Vec2 size, Vec2 pos = {},
                         Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* go = e->CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    rt->pivot = pivot;
    return rt;
  }
  // The overlay pass (the last one).
  const eng::RenderPass& Overlay() {
    const eng::RenderList& list = e->render().Build();
    EXPECT_FALSE(list.empty());
    EXPECT_EQ(list[list.size() - 1].camera, nullptr);
    return list[list.size() - 1];
  }
};

// The blend is made between the logarithms of the two ratios. For 1600 x 600 against 800 x 600 the
// ratios are 2 and 1, with logarithms 1 and 0, so a match of 0.5 gives 2^0.5 and not the plain
// average of 1.5.
TEST(CanvasScaler, ScaleFactorFollowsWidthHeightOrABlend) {
  eng::CanvasScaler s;
  s.uiScaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {800, 600};
  struct Case {
    Vec2 screen;
    float match;
    float factor;
  } cases[] = {
      {{1600, 600}, 0, 2},           {{1600, 600}, 1, 1},       {{1600, 600}, 0.5f, std::sqrt(2.0f)},
      {{400, 1200}, 0, 0.5f},        {{400, 1200}, 1, 2},       {{400, 300}, 0.3f, 0.5f},
      {{1080, 2400}, 0.234f, std::exp2(std::log2(1080 / 800.0f) * 0.766f + std::log2(2400 / 600.0f) * 0.234f)},
  };
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFactorFor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // Expand takes the smaller of the ratios 2 and 1, so the reference area always fits; Shrink
  // takes the larger.
  s.screenMatchMode = eng::ScreenMatchMode::Expand;
  EXPECT_NEAR(s.ScaleFactorFor({1600, 600}), 1, 1e-5f);
  s.screenMatchMode = eng::ScreenMatchMode::Shrink;
  EXPECT_NEAR(s.ScaleFactorFor({1600, 600}), 2, 1e-5f);
}

TEST_F(UiFixture, RectTransformLaysOutStretchedAndPointAnchorsInCanvasUnits) {
  // Stretched over the canvas with a 10 x 20 margin.
  RectTransform* panel = Element("panel", root, {0, 0}, {1, 1}, {-20, -40});
  Rect r = panel->rect();
  // The local rectangle is measured from the pivot, here the centre: 780 / 2 = 390 to the left and
  // 560 / 2 = 280 down.
  ExpectRect(r, {-390, -280, 780, 560});
  ExpectRect(panel->screenRect(), {10, 20, 780, 560});
  // Hung from the panel's top centre, 10 units down.
  RectTransform* title = Element("title", panel->gameObject(), {0.5f, 1}, {0.5f, 1}, {100, 50}, {0, -10}, {0.5f, 1});
  // The panel's top is at 20 + 560 = 580. Ten units lower is 570, where the title's top edge
  // hangs, so its bottom is at 570 - 50 = 520.
  ExpectRect(title->screenRect(), {350, 520, 100, 50});
  // A bar across the panel's bottom fifth, stretched in x only.
  RectTransform* bar = Element("bar", panel->gameObject(), {0, 0}, {1, 0.2f}, {0, 0});
  // A fifth of the panel's height of 560 is 112.
  ExpectRect(bar->screenRect(), {10, 20, 780, 112});

  // Twice the reference resolution in both directions: everything doubles in pixels.
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {400, 300};
  // The canvas is now 400 x 300 units at 2 pixels each, so the margins of 20 and 40 units leave
  // 380 x 260. No step runs in between, so rectangles must follow the new scale as soon as they
  // are read.
  ExpectRect(panel->rect(), {-190, -130, 380, 260});
  ExpectRect(title->screenRect(), {300, 440, 200, 100});
  // The element's own scale works about its pivot (the top centre).
  title->transform().SetLocalScale({0.5f, 0.5f, 1});
  // The top edge stays at 440 + 100 = 540 while the height halves to 50, which moves the bottom up
  // to 490.
  ExpectRect(title->screenRect(), {350, 490, 100, 50});
}

TEST_F(UiFixture, AspectRatioFitterFitsOrCoversItsParent) {
  RectTransform* box = Element("box", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
  auto* fit = box->gameObject()->AddComponent<eng::AspectRatioFitter>();
  fit->aspectRatio = 2;
  struct Case {
    eng::AspectMode mode;
    Rect screen;
  } cases[] = {
      {eng::AspectMode::None, {350, 250, 100, 100}},
      {eng::AspectMode::WidthControlsHeight, {350, 275, 100, 50}},
      {eng::AspectMode::HeightControlsWidth, {300, 250, 200, 100}},
      {eng::AspectMode::FitInParent, {0, 100, 800, 400}},
      {eng::AspectMode::EnvelopeParent, {-200, 0, 1200, 600}},
  };
  for (const Case& c : cases) {
    // The modes are applied to the same box one after another without resetting it.
    // HeightControlsWidth still has to find a height of 100 after the case that showed 50, so a
    // mode must not leave its result behind in the box's own size.
    fit->aspectMode = c.mode;
    SCOPED_TRACE(int(c.mode));
    ExpectRect(box->screenRect(), c.screen);
  }
}

TEST_F(UiFixture, FilledImageShowsItsFillAmount) {
  RectTransform* bar = Element("bar", root, {0, 0}, {0, 0}, {200, 100}, {0, 0}, {0, 0});
  auto* img = bar->gameObject()->AddComponent<eng::UIImage>();
  img->texture = std::make_shared<eng::Texture>("fill", 4, 4);
  img->type = eng::ImageType::Filled;
  img->fillAmount = 0.5f;
  struct Case {
    eng::FillMethod method;
    int origin;
    Rect covered;  // window pixels, top-left origin
    Rect uv;       // u and v ranges (v = 0 at the top)
  } cases[] = {
      {eng::FillMethod::Horizontal, eng::kFillLeft, {0, 500, 100, 100}, {0, 0, 0.5f, 1}},
      {eng::FillMethod::Horizontal, eng::kFillRight, {100, 500, 100, 100}, {0.5f, 0, 0.5f, 1}},
      {eng::FillMethod::Vertical, eng::kFillBottom, {0, 550, 200, 50}, {0, 0.5f, 1, 0.5f}},
      {eng::FillMethod::Radial360, eng::kRadialBottom, {0, 500, 100, 100}, {0, 0, 0.5f, 1}},  // clockwise: the left half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.method) << "/" << c.origin);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    const eng::RenderPass& p = Overlay();
    ASSERT_FALSE(p.vertices.empty());
    // The minima start very high and the maxima very low, so the first vertex replaces them.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f, area = 0;
    for (size_t i = 0; i < p.vertices.size(); i += 3) {
      const eng::RenderVertex* t = &p.vertices[i];
      // Half the absolute cross product of two edges is a triangle's area, whichever way it winds.
      // The sum finds gaps and overlaps inside the shape that the bounds alone would miss.
      area += std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x)) / 2;
      for (int k = 0; k < 3; ++k) {
        x0 = std::min(x0, t[k].x), x1 = std::max(x1, t[k].x), y0 = std::min(y0, t[k].y), y1 = std::max(y1, t[k].y);
        u0 = std::min(u0, t[k].u), u1 = std::max(u1, t[k].u), v0 = std::min(v0, t[k].v), v1 = std::max(v1, t[k].v);
      }
    }
    ExpectRect({x0, y0, x1 - x0, y1 - y0}, c.covered);
    ExpectRect({u0, v0, u1 - u0, v1 - v0}, c.uv);
    EXPECT_NEAR(area, 200 * 100 / 2, 1e-2);
    EXPECT_EQ(p.commands[0].texture, img->texture.get());
  }
  // An empty fill must yield no geometry at all, though the overlay pass itself is still there.
  img->fillAmount = 0;
  EXPECT_TRUE(Overlay().vertices.empty());
}

TEST_F(UiFixture, OverlayDrawsAfterTheCamerasInHierarchyOrder) {
  GameObject* camObj = e->CreateObject("cam");
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<eng::Camera>();
  GameObject* q = e->CreateObject("quad");
  q->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad();
  q->AddComponent<eng::MeshRenderer>()->SetMaterial(std::make_shared<eng::Material>());

  RectTransform* back = Element("back", root, {0, 0}, {1, 1}, {0, 0});
  back->gameObject()->AddComponent<eng::UIImage>()->color = {1, 0, 0, 1};
  RectTransform* front = Element("front", back->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
  front->gameObject()->AddComponent<eng::UIImage>()->color = {0, 0, 1, 1};
  RectTransform* hidden = Element("hidden", root, {0, 0}, {1, 1}, {0, 0});
  hidden->gameObject()->AddComponent<eng::UIImage>();
  hidden->gameObject()->SetActive(false);

  const eng::RenderList& list = e->render().Build();
  // One pass for the camera and one for the canvas; the inactive element adds no triangles to the
  // second.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].triangleCount(), 2u);
  const eng::RenderPass& ui = list[1];
  // Clearing here would wipe out what the camera pass has drawn.
  EXPECT_EQ(ui.clear, eng::CameraClear::Nothing);
  ASSERT_EQ(ui.triangleCount(), 4u);
  // Each image is two triangles, six vertices, so the second image starts at index 6.
  EXPECT_EQ(ui.vertices[0].r, 255);  // the parent first
  EXPECT_EQ(ui.vertices[6].b, 255);  // its child over it
  ASSERT_EQ(ui.commands.size(), 1u);  // untextured quads share one command
  EXPECT_EQ(ui.commands[0].texture, nullptr);

  // The topmost graphic under a point catches it.
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), front->gameObject());
  EXPECT_EQ(eng::EventSystem::RaycastUI({100, 100}), back->gameObject());
  // An image that is no raycast target lets the point through to the next graphic below, here its
  // parent.
  front->gameObject()->GetComponent<eng::UIImage>()->raycastTarget = false;
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), back->gameObject());
}

// Of two overlay canvases at the same sorting order, the one that draws over the
// other catches the pointer; a canvas switched off, or on an object made inactive,
// catches nothing until it is back, and a higher sorting order wins.
TEST_F(UiFixture, TheCanvasDrawnOnTopCatchesThePointerWhileItDraws) {
  RectTransform* first = Element("first", root, {0, 0}, {1, 1}, {0, 0});
  first->gameObject()->AddComponent<eng::UIImage>();
  GameObject* otherRoot = e->CreateObject("Other");
  auto* other = otherRoot->AddComponent<eng::Canvas>();
  RectTransform* second = Element("second", otherRoot, {0, 0}, {1, 1}, {0, 0});
  second->gameObject()->AddComponent<eng::UIImage>();
  e.Step();
  // The sorting orders are equal, and the canvas created later lies on top.
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), second->gameObject());
  other->SetEnabled(false);
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), first->gameObject());
  other->SetEnabled(true);
  // Switching a canvas off and on again must not cost it its place above the other.
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), second->gameObject());
  otherRoot->SetActive(false);
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), first->gameObject());
  otherRoot->SetActive(true);
  canvas->sortingOrder = 1;
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), first->gameObject());
  canvas->sortingOrder = 0;
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), second->gameObject());
  e->Destroy(otherRoot);
  // No step follows the destruction, so the raycast has to pass over the destroyed canvas
  // immediately.
  EXPECT_EQ(eng::EventSystem::RaycastUI({400, 300}), first->gameObject());
}

TEST_F(UiFixture, CameraCanvasSortsWithTheCamerasRenderersAtItsPlaneDistance) {
  GameObject* camObj = e->CreateObject("cam");
  camObj->transform().SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<eng::Camera>();
  canvas->renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 5;  // between the two quads
  // The nearer quad is created first on purpose: drawing in creation order would then put the
  // quads the wrong way round, and only sorting by distance passes.
  for (float z : {-7.0f, 5.0f}) {  // 3 and 15 in front of the camera
    GameObject* q = e->CreateObject("quad");
    q->transform().SetPosition({0, 0, z});
    q->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad();
    auto m = std::make_shared<eng::Material>();
    m->color = {0, 1, 0, 1};
    q->AddComponent<eng::MeshRenderer>()->SetMaterial(m);
  }
  Element("panel", root, {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<eng::UIImage>()->color = {1, 0, 0, 1};
  const eng::RenderList& list = e->render().Build();
  ASSERT_EQ(list.size(), 1u);  // no overlay pass
  // Two triangles for each quad and two for the panel, drawn from back to front: distance 15, then
  // the canvas at 5, then distance 3. That puts their first vertices at 0, 6 and 12.
  ASSERT_EQ(list[0].triangleCount(), 6u);
  EXPECT_EQ(list[0].vertices[0].g, 255);   // far quad
  EXPECT_EQ(list[0].vertices[6].r, 255);   // the canvas
  EXPECT_EQ(list[0].vertices[12].g, 255);  // near quad
  // Its panel covers the camera's view.
  EXPECT_NEAR(list[0].vertices[6].x, 0, 1e-3);
  // Without its camera it falls back to an overlay.
  cam->SetEnabled(false);
  EXPECT_EQ(Overlay().triangleCount(), 2u);
}

TEST_F(UiFixture, TextLabelUsesTheCacheAndSitsByItsAlignment) {
  // The test keeps its own handle to the service so that it can read the recorded style and the
  // count of rasterized texts.
  auto service = std::make_shared<testing_support::FakeTextService>();
  e->render().SetTextService(service);
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::CanvasScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  RectTransform* box = Element("label", root, {0, 0}, {0, 0}, {100, 40}, {0, 0}, {0, 0});
  auto* label = box->gameObject()->AddComponent<eng::UIText>();
  label->text = "ab";
  label->fontSize = 20;
  label->alignment = eng::TextAnchor::LowerRight;
  const eng::RenderPass& p = Overlay();
  ASSERT_EQ(p.triangleCount(), 2u);
  EXPECT_EQ(service->lastStyle.pixelSize, 40);  // 20 units at 2 pixels each
  // The wrap width is in pixels as well: 100 units at 2 pixels each.
  EXPECT_EQ(service->lastStyle.wrapWidth, 200);
  EXPECT_EQ(service->lastStyle.alignment, eng::TextAlignment::Right);
  float x0 = 1e9f, y1 = -1e9f;
  for (const eng::RenderVertex& v : p.vertices) x0 = std::min(x0, v.x), y1 = std::max(y1, v.y);
  // Each character is half of the 40 pixel font size wide, so "ab" takes 40 pixels and begins at
  // 160 in a box that is 200 pixels wide.
  EXPECT_NEAR(x0, 200 - 40, 1e-3);  // two half-size characters against the right edge
  EXPECT_NEAR(y1, 600, 1e-3);       // on the bottom edge
  for (int i = 0; i < 5; ++i) Overlay();
  // Six builds with the same text and style must rasterize it once only.
  EXPECT_EQ(service->rasterized, 1);
}

TEST_F(UiFixture, SliderClampsItsValueAndMovesFillAndHandle) {
  RectTransform* track = Element("track", root, {0, 0}, {0, 0}, {200, 20}, {0, 0}, {0, 0});
  RectTransform* fill = Element("fill", track->gameObject(), {0, 0}, {1, 1}, {0, 0});
  // The handle is stretched in height but has a fixed width of 10, so the slider can place it by
  // moving its x anchors alone.
  RectTransform* handle = Element("handle", track->gameObject(), {0, 0}, {0, 1}, {10, 0});
  auto* s = track->gameObject()->AddComponent<eng::Slider>();
  s->fillRect = fill;
  s->handleRect = handle;
  float seen = -1;
  s->onValueChanged.Subscribe([&](float v) { seen = v; });
  // The range is set before the value because values are clamped to it.
  s->SetMinValue(0);
  s->SetMaxValue(100);
  s->SetValue(25);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(seen, 25);
  // A quarter of the 200 pixel track is 50. The fill ends there and the handle is centred on it,
  // from 45 to 55.
  ExpectRect(fill->screenRect(), {0, 0, 50, 20});
  ExpectRect(handle->screenRect(), {45, 0, 10, 20});
  s->SetValue(140);
  // 140 lies outside the range and is stored as its upper end, which fills the whole track.
  EXPECT_FLOAT_EQ(s->value(), 100);
  ExpectRect(fill->screenRect(), {0, 0, 200, 20});
  // A filled image as the fill shows the value through its amount.
  auto* img = fill->gameObject()->AddComponent<eng::UIImage>();
  img->type = eng::ImageType::Filled;
  s->SetValue(40);
  EXPECT_FLOAT_EQ(s->value(), 40);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.4f);
  // The fill rectangle keeps the full track here. Shortening it as well as setting the amount
  // would apply the value twice.
  ExpectRect(fill->screenRect(), {0, 0, 200, 20});
}

TEST_F(UiFixture, EventSystemHoldsTheDragThreshold) {
  // There is no current event system until a component of that type exists, and adding one
  // registers it without a step.
  EXPECT_EQ(eng::EventSystem::current(), nullptr);
  auto* es = e->CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
  EXPECT_EQ(eng::EventSystem::current(), es);
  EXPECT_EQ(es->pixelDragThreshold, 10);
}

// Counts the pointer calls its own object receives, so a test can tell which of two overlapping
// objects was chosen.
struct PointerCount : eng::Component {
  int downs = 0, drags = 0, clicks = 0;
  void OnPointerDown() override { ++downs; }
  void OnPointerDrag() override { ++drags; }
  void OnPointerUpAsButton() override { ++clicks; }
};

TEST_F(UiFixture, CanvasElementsTakeThePointerOverTheSceneAndDragOnlyPastTheThreshold) {
  // A box seen by a camera right under an overlay element.
  GameObject* camObj = e->CreateObject("cam");
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<eng::Camera>();
  GameObject* box = e->CreateObject("box");
  box->AddComponent<eng::BoxCollider>()->size = {50, 50, 1};
  auto* boxCount = box->AddComponent<PointerCount>();
  // The anchors cover the middle half of the screen, x 200 to 600 and y 150 to 450, so the panel
  // contains all the pointer positions used below.
  RectTransform* panel = Element("panel", root, {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0});
  panel->gameObject()->AddComponent<eng::UIImage>();
  auto* count = panel->gameObject()->AddComponent<PointerCount>();
  e->CreateObject("EventSystem")->AddComponent<eng::EventSystem>()->pixelDragThreshold = 25;
  e.Step();

  eng::Input& in = e->input();
  in.QueueMouseMove({400, 300});
  in.QueueMouseButton(0, true);
  e.Step();
  in.QueueMouseMove({410, 300});
  e.Step();
  EXPECT_EQ(count->drags, 0) << "10 pixels is still a tap";
  in.QueueMouseMove({430, 300});
  e.Step();
  e.Step();
  // The pointer is now 30 pixels from where it was pressed, past the threshold of 25. The second
  // step brings no movement, yet it counts: drag calls come every frame while the button is held.
  EXPECT_EQ(count->drags, 2);
  in.QueueMouseButton(0, false);
  e.Step();
  EXPECT_EQ(count->downs, 1);
  // The release still counts as a click after a drag, since the pointer is over the element that
  // was pressed.
  EXPECT_EQ(count->clicks, 1);
  EXPECT_EQ(boxCount->downs, 0) << "the overlay lies over the scene";

  // Without the element the box beneath gets the pointer.
  panel->gameObject()->SetActive(false);
  // The pointer is still at (430, 300), so this press goes through the spot the panel has just
  // left.
  in.QueueMouseButton(0, true);
  e.Step();
  EXPECT_EQ(boxCount->downs, 1);
}

struct GuiUser : eng::Component {
  int clicks = 0;
  void OnGUI() override {
    // The name applies to the next control drawn, so it has to be set before the button.
    e().gui().SetNextControlName("Resume");
    if (e().gui().Button({10, 10, 100, 40}, {"Resume", nullptr})) ++clicks;
  }
  static eng::Engine& e() { return eng::Engine::Get(); }
};

TEST_F(UiFixture, AnImmediateModeButtonClicksOnReleaseOverItAndKeepsThePointerFromTheScene) {
  GameObject* camObj = e->CreateObject("cam");
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<eng::Camera>();
  // A box under the button: 10..110 x 10..50 from the top-left is x 10..110,
  // y 550..590 from the bottom-left; at 60 pixels a unit, (60, 570) is (-5.67, 4.5).
  GameObject* box = e->CreateObject("box");
  box->transform().SetPosition({-5.6f, 4.5f, 0});
  box->AddComponent<eng::BoxCollider>()->size = {2, 2, 1};
  auto* boxCount = box->AddComponent<PointerCount>();
  auto* user = e->CreateObject("user")->AddComponent<GuiUser>();
  // OnGUI has to run once before the button is known; the controls and the covered area are
  // checked before any input is queued.
  e.Step();
  ASSERT_EQ(e->gui().controls().size(), 1u);
  EXPECT_EQ(e->gui().controls()[0].name, "Resume");
  EXPECT_TRUE(e->gui().Covers({60, 570}));

  eng::Input& in = e->input();
  in.QueueMouseMove({60, 570});
  in.QueueMouseButton(0, true);
  e.Step();
  // Pressing alone is no click; the button reports it on release.
  EXPECT_EQ(user->clicks, 0);
  in.QueueMouseButton(0, false);
  e.Step();
  EXPECT_EQ(user->clicks, 1);
  EXPECT_EQ(boxCount->downs, 0);

  // Let go elsewhere: no click.
  in.QueueMouseButton(0, true);
  e.Step();
  in.QueueMouseMove({300, 300});
  // The move is queued ahead of the release, so the button goes up away from the control even
  // though both arrive in one step.
  in.QueueMouseButton(0, false);
  e.Step();
  EXPECT_EQ(user->clicks, 1);

  // The button is drawn over everything: the last pass holds its box.
  const eng::RenderList& list = e->render().Build();
  EXPECT_GE(list[list.size() - 1].triangleCount(), 4u);
}

}  // namespace
