// The window renderer draws again only what changed where the window keeps its
// pixels: the region it finds, and the pixels a partial draw leaves; upright
// rectangles on SDL's software renderer cover exactly their pixels, and a slanted
// picture as large as a full-HD window is drawn whole. Quads far larger than the
// window (a dialog's shade, a bar, a mirrored strip) draw only the part in view,
// without SDL scaling the whole of them into a scratch picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/view/camera.h"
#include "platform/sdl/sdl_renderer.h"
#include "support/test_engine.h"

namespace {

// A 200x200 window, one world unit 100 pixels, the origin at its centre; SDL's
// software renderer drawing into a surface of that size.
struct SdlRendererTest : ::testing::Test {
  testing_support::TestEngine e{[] {
    eng::EngineOptions o;
    o.displayWidth = 200;
    o.displayHeight = 200;
    return o;
  }()};

  struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<platform::SdlRenderer> renderer = std::make_unique<platform::SdlRenderer>(sdl, surface);
    ~Target() {
      renderer.reset();
      SDL_DestroyRenderer(sdl);
      SDL_FreeSurface(surface);
    }
  };

  SdlRendererTest() {
    eng::GameObject* go = e->CreateObject("Camera");
    go->transform().SetPosition({0, 0, -10});
    go->AddComponent<eng::Camera>()->orthographicSize = 1;
  }
  eng::GameObject* Quad(const char* name, eng::Vec3 pos, eng::Color color) {
    eng::GameObject* go = e->CreateObject(name);
    go->transform().SetPosition(pos);
    go->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(0.5f, 0.5f);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->SetMaterial(std::make_shared<eng::Material>());
    r->material()->color = color;
    return go;
  }
  static bool SamePixels(const Target& a, const Target& b) {
    return std::memcmp(a.surface->pixels, b.surface->pixels, size_t(a.surface->pitch) * 200) == 0;
  }
};

TEST_F(SdlRendererTest, AMovedQuadRedrawsItsOldAndNewPlaceAndLeavesTheSamePixelsAsAWholeDraw) {
  eng::GameObject* mover = Quad("mover", {-0.5f, 0.5f, 0}, {1, 0, 0, 1});
  Quad("still", {0.5f, -0.5f, 0}, {0, 0, 1, 0.6f});
  Target window;
  ASSERT_NE(window.sdl, nullptr) << SDL_GetError();
  ASSERT_TRUE(window.renderer->keepsLastFrame());

  const platform::SdlRenderer::Change first = window.renderer->CompareWithLast(e->render().Build(), 200, 200);
  EXPECT_TRUE(first.any && first.whole);
  window.renderer->Draw(e->render().list(), 200, 200);
  EXPECT_FALSE(window.renderer->CompareWithLast(e->render().Build(), 200, 200).any);

  mover->transform().SetPosition({-0.25f, 0.5f, 0});  // 25 pixels to the right
  const platform::SdlRenderer::Change moved = window.renderer->CompareWithLast(e->render().Build(), 200, 200);
  ASSERT_TRUE(moved.any);
  ASSERT_FALSE(moved.whole);
  // The quad spanned x 25..75 and now 50..100, y 25..75 (top-left origin); the
  // still quad at x 125..175, y 125..175 is outside the region.
  const SDL_Rect& r = moved.region;
  EXPECT_LE(r.x, 25);
  EXPECT_GE(r.x + r.w, 100);
  EXPECT_LE(r.y, 25);
  EXPECT_GE(r.y + r.h, 75);
  EXPECT_LT(r.x + r.w, 125);
  EXPECT_LT(r.y + r.h, 125);
  window.renderer->Draw(e->render().list(), 200, 200, &r);

  Target fresh;
  fresh.renderer->Draw(e->render().Build(), 200, 200);
  EXPECT_TRUE(SamePixels(window, fresh));
}

// The list is the same, but a picture was drawn anew in place (a text, say):
// its quad's region is drawn again, and nothing once it stays.
TEST_F(SdlRendererTest, APictureRepaintedInPlaceRedrawsItsQuad) {
  auto picture = std::make_shared<eng::Texture>("picture", 4, 4);
  Quad("picture", {-0.5f, 0.5f, 0}, {1, 1, 1, 1})->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture;
  Quad("still", {0.5f, -0.5f, 0}, {0, 0, 1, 1});
  Target window;
  window.renderer->CompareWithLast(e->render().Build(), 200, 200);
  ASSERT_FALSE(window.renderer->CompareWithLast(e->render().Build(), 200, 200).any);
  picture->Fill(255, 0, 0, 255);
  const platform::SdlRenderer::Change c = window.renderer->CompareWithLast(e->render().Build(), 200, 200);
  ASSERT_TRUE(c.any);
  ASSERT_FALSE(c.whole);
  // The picture spans x 25..75, y 25..75; the other quad is not in the region.
  EXPECT_LE(c.region.x, 25);
  EXPECT_GE(c.region.x + c.region.w, 75);
  EXPECT_LT(c.region.x + c.region.w, 125);
  EXPECT_LT(c.region.y + c.region.h, 125);
  EXPECT_FALSE(window.renderer->CompareWithLast(e->render().Build(), 200, 200).any);
}

// Another make-up of the list (a quad more, one drawn in another place in the
// order, another picture) redraws what lies between the triangles that begin and
// end each pass as before; another view or window size redraws the whole window.
TEST_F(SdlRendererTest, AnotherMakeUpOfTheListRedrawsWhereItDiffersAndAnotherViewTheWholeWindow) {
  auto picture = std::make_shared<eng::Texture>("picture", 4, 4);
  picture->Fill(200, 100, 50, 255);
  Quad("a", {-0.5f, 0.5f, 0}, {1, 0, 0, 1});
  Quad("c", {-0.5f, -0.5f, 0.5f}, {0, 0, 1, 1})->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture;
  Target window;
  window.renderer->Draw(e->render().Build(), 200, 200);
  window.renderer->CompareWithLast(e->render().list(), 200, 200);
  eng::GameObject* b = Quad("b", {0.5f, -0.5f, -0.5f}, {0, 1, 0, 1});  // one more triangle pair, on top
  platform::SdlRenderer::Change c = window.renderer->CompareWithLast(e->render().Build(), 200, 200);
  ASSERT_TRUE(c.any);
  ASSERT_FALSE(c.whole);
  // b spans x 125..175, y 125..175 (top-left origin); a and c are left alone.
  EXPECT_LE(c.region.x, 125);
  EXPECT_GE(c.region.x + c.region.w, 175);
  EXPECT_GT(c.region.x, 100);
  EXPECT_GT(c.region.y, 100);
  window.renderer->Draw(e->render().list(), 200, 200, c.parts);
  Target fresh;
  fresh.renderer->Draw(e->render().list(), 200, 200);
  EXPECT_TRUE(SamePixels(window, fresh));

  // b goes under c's depth and over a's place: drawn in another place in the order.
  b->transform().SetPosition({-0.4f, 0.4f, 0.7f});
  c = window.renderer->CompareWithLast(e->render().Build(), 200, 200);
  ASSERT_TRUE(c.any && !c.whole);
  window.renderer->Draw(e->render().list(), 200, 200, c.parts);
  fresh.renderer->Draw(e->render().list(), 200, 200);
  EXPECT_TRUE(SamePixels(window, fresh));

  e->Find("Camera")->GetComponent<eng::Camera>()->rect = {0, 0, 0.5f, 1};  // another view
  EXPECT_TRUE(window.renderer->CompareWithLast(e->render().Build(), 200, 200).whole);
  EXPECT_TRUE(window.renderer->CompareWithLast(e->render().Build(), 200, 100).whole);  // a resized window
}

// A quad drawn in another place in the order, its place on screen the same (a
// card lifted over the others as it flies): only it is drawn again, not the quads
// between its old and new place in the list, and where it now lies over or under
// another the pixels are a whole draw's. A quad whose triangles change in number
// while another keeps its count (a card turning over) leaves the rest alone too.
TEST_F(SdlRendererTest, AQuadMovedInTheOrderRedrawsOnlyItsOwnPlace) {
  auto picture = [](const char* name, uint8_t r, uint8_t g, uint8_t b) {
    auto t = std::make_shared<eng::Texture>(name, 4, 4);
    t->Fill(r, g, b, 200);
    return t;
  };
  // Farther first: a, b, c, then the mover over c's corner, nearest of all.
  auto textured = [&](const char* name, eng::Vec3 pos, eng::TexturePtr t) {
    eng::GameObject* go = Quad(name, pos, {1, 1, 1, 1});
    go->GetComponent<eng::MeshRenderer>()->material()->mainTexture = std::move(t);
    return go;
  };
  textured("a", {-0.5f, 0.5f, 3}, picture("a", 255, 0, 0));   // x 25..75, y 25..75
  textured("b", {0.5f, 0.5f, 2}, picture("b", 0, 255, 0));    // x 125..175, y 25..75
  textured("c", {-0.5f, -0.5f, 1}, picture("c", 0, 0, 255));  // x 25..75, y 125..175
  eng::GameObject* mover = textured("mover", {-0.3f, -0.3f, 0}, picture("mover", 250, 250, 0));  // x 45..95, y 105..155
  Target window;
  window.renderer->Draw(e->render().Build(), 200, 200);
  window.renderer->CompareWithLast(e->render().list(), 200, 200);
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    const platform::SdlRenderer::Change c = window.renderer->CompareWithLast(e->render().Build(), 200, 200);
    ASSERT_TRUE(c.any);
    ASSERT_FALSE(c.whole);
    // The mover's box and its margin only: nothing of a or b.
    EXPECT_GE(c.region.x, 40);
    EXPECT_GE(c.region.y, 100);
    EXPECT_LE(c.region.x + c.region.w, 100);
    EXPECT_LE(c.region.y + c.region.h, 160);
    window.renderer->Draw(e->render().list(), 200, 200, c.parts);
    Target fresh;
    fresh.renderer->Draw(e->render().list(), 200, 200);
    EXPECT_TRUE(SamePixels(window, fresh));
  };
  mover->transform().SetPosition({-0.3f, -0.3f, 4});  // now farthest: drawn first, under c
  check("to the bottom of the list");
  mover->transform().SetPosition({-0.3f, -0.3f, 1.5f});  // between b and c: over a and b, under c
  check("back between");
  // The mover turns into a quad of four triangles, under c still.
  auto split = std::make_shared<eng::Mesh>(*eng::Mesh::Quad(0.5f, 0.5f));
  split->vertices.push_back({0, 0, 0});
  split->uv.push_back({0.5f, 0.5f});
  split->SetTriangles({0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0}, 0);
  split->RecalculateBounds();
  mover->GetComponent<eng::MeshFilter>()->mesh = split;
  check("another number of triangles");
}

// What stands still at the bottom of the list (a slanted light over a coloured
// background, a picture) is composed once it has stood still a while; frames then
// copy their changed parts from it and draw the rest over them, leaving the pixels
// a whole draw leaves. Two changes far apart are two parts. Once something in the
// backdrop changes it goes, and a new one is composed when the list settles again.
TEST_F(SdlRendererTest, WhatStandsStillIsComposedOnceAndChangedPartsAreDrawnOverIt) {
  auto picture = [](const char* name, int seed) {
    auto t = std::make_shared<eng::Texture>(name, 16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        t->SetPixel(x, y, uint8_t(x * 16 + seed), uint8_t(y * 16), uint8_t((x * y + seed) % 256), uint8_t(160 + x * 5));
    return t;
  };
  eng::Camera* camera = e->Find("Camera")->GetComponent<eng::Camera>();
  camera->clearFlags = eng::CameraClear::SolidColor;
  camera->backgroundColor = {0.1f, 0.4f, 0.2f, 1};
  eng::GameObject* light = Quad("light", {0, 0, 3}, {1, 1, 1, 0.8f});
  light->GetComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(2.4f, 1.6f);
  light->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture("light", 7);
  light->transform().SetEulerAngles({0, 0, 20});
  Quad("still", {0.3f, 0.2f, 2}, {1, 1, 1, 1})->GetComponent<eng::MeshRenderer>()->material()->mainTexture =
      picture("still", 50);
  eng::GameObject* near = Quad("near", {-0.6f, 0.6f, 1}, {1, 1, 1, 1});
  near->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture("near", 90);
  eng::GameObject* far = Quad("far", {0.6f, -0.6f, 0}, {1, 0.9f, 0.8f, 0.9f});
  far->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture("far", 130);

  Target window;
  // As the window does it: the whole window, its changed parts, or nothing.
  auto frame = [&] {
    const eng::RenderList& list = e->render().Build();
    platform::SdlRenderer::Change c = window.renderer->CompareWithLast(list, 200, 200);
    if (c.whole) window.renderer->Draw(list, 200, 200);
    else if (c.any) window.renderer->Draw(list, 200, 200, c.parts);
    return c;
  };
  auto asWhole = [&] {
    Target fresh;
    fresh.renderer->Draw(e->render().Build(), 200, 200);
    return SamePixels(window, fresh);
  };
  auto settle = [&] {
    for (uint64_t i = 0; i <= platform::SdlRenderer::kSettledFrames; ++i) EXPECT_FALSE(frame().any);
  };
  EXPECT_TRUE(frame().whole);
  settle();
  EXPECT_EQ(window.renderer->backdropCommands(), 0u);  // nothing drawn since

  near->transform().SetPosition({-0.5f, 0.55f, 1});
  platform::SdlRenderer::Change c = frame();
  ASSERT_TRUE(c.any && !c.whole);
  EXPECT_EQ(c.parts.size(), 1u);
  EXPECT_EQ(window.renderer->backdropCommands(), 2u);  // the light and the still picture
  EXPECT_TRUE(asWhole());

  near->transform().SetPosition({-0.45f, 0.6f, 1});
  far->transform().SetPosition({0.55f, -0.65f, 0});
  c = frame();
  ASSERT_TRUE(c.any && !c.whole);
  EXPECT_EQ(c.parts.size(), 2u);
  EXPECT_EQ(window.renderer->backdropCommands(), 2u);
  EXPECT_TRUE(asWhole());

  light->transform().SetEulerAngles({0, 0, 25});
  c = frame();
  ASSERT_TRUE(c.any);
  EXPECT_EQ(window.renderer->backdropCommands(), 0u);
  EXPECT_TRUE(asWhole());

  settle();
  far->transform().SetPosition({0.5f, -0.6f, 0});
  frame();
  EXPECT_EQ(window.renderer->backdropCommands(), 3u);  // now the nearer picture too
  EXPECT_TRUE(asWhole());
  // A whole draw, as when the window is shown again, starts from the backdrop.
  window.renderer->Draw(e->render().Build(), 200, 200);
  EXPECT_EQ(window.renderer->backdropCommands(), 3u);
  EXPECT_TRUE(asWhole());
}

// A picture at a fractional place keeps both edge columns, and a see-through
// shade is one even colour: no column lost to texel rounding, no line along the
// diagonal where its two triangles meet.
TEST_F(SdlRendererTest, AnUprightQuadCoversItsPixelsOnceWithItsWholePicture) {
  auto picture = std::make_shared<eng::Texture>("picture", 10, 10);
  picture->smooth = false;
  picture->Fill(255, 255, 255, 255);
  for (int y = 0; y < 10; ++y) picture->SetPixel(0, y, 0, 0, 255, 255), picture->SetPixel(9, y, 255, 0, 0, 255);
  eng::GameObject* quad = Quad("picture", {0.0037f, -0.0041f, 0}, {1, 1, 1, 1});  // 75.37..125.37 across
  quad->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture;
  Quad("shade", {0.0037f, -0.0041f, -1}, {0, 0, 0, 0.5f});

  Target window;
  window.renderer->Draw(e->render().Build(), 200, 200);
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(window.surface->pixels) + y * window.surface->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  using Px = std::array<int, 3>;
  // The shade halves the picture: white 127ish, the edge columns blue and red.
  const Px inside = at(100, 100), left = at(75, 100), right = at(124, 100);
  EXPECT_GT(left[2], 100);
  EXPECT_LT(left[0], 20);
  EXPECT_GT(right[0], 100);
  EXPECT_LT(right[2], 20);
  const Px table = at(5, 5);
  EXPECT_EQ(at(74, 100), table);
  EXPECT_EQ(at(125, 100), table);
  // Each texel is five pixels wide; between the edge columns, every row the same.
  for (int y = 75; y < 125; ++y)
    for (int x = 80; x < 120; ++x) ASSERT_EQ(at(x, y), inside) << x << "," << y;
}

// The largest single block SDL allocates while it is installed (SDL's scratch
// pictures for scaled copies come from SDL_malloc).
class LargestSdlAllocation {
 public:
  LargestSdlAllocation() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    largest_ = 0;
  }
  ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  size_t bytes() const { return largest_; }

 private:
  static void* Malloc(size_t n) { return largest_ = std::max(largest_, n), malloc_(n); }
  static void* Calloc(size_t n, size_t size) { return largest_ = std::max(largest_, n * size), calloc_(n, size); }
  static void* Realloc(void* p, size_t n) { return largest_ = std::max(largest_, n), realloc_(p, n); }
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static inline size_t largest_ = 0;
};

// A quad 40 window widths across, centred on the window: a check board of red and
// blue squares (each five window widths across, 32 texels), the same smoothed and
// mirrored, and a one-colour shade. Each shows in the window what a whole draw
// would, and none makes SDL allocate a scratch picture much larger than the window.
TEST_F(SdlRendererTest, AQuadFarLargerThanTheWindowDrawsOnlyWhatIsInView) {
  auto checks = [](bool smooth) {
    auto t = std::make_shared<eng::Texture>("checks", 256, 256);
    t->smooth = smooth;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const bool red = (x / 32 + y / 32) % 2 != 0;
        t->SetPixel(x, y, red ? 255 : 0, 0, red ? 0 : 255, 255);
      }
    return t;
  };
  auto white = std::make_shared<eng::Texture>("white", 2, 2);
  white->Fill(255, 255, 255, 255);
  struct Case {
    const char* name;
    eng::TexturePtr texture;
    float scaleX;  // -1 mirrors it
    eng::Color color;
  };
  const Case cases[] = {
      {"check board", checks(false), 1, {1, 1, 1, 1}},
      {"smooth mirrored check board", checks(true), -1, {1, 1, 1, 1}},
      {"shade", white, 1, {0, 0, 0, 0.5f}},
  };
  using Px = std::array<int, 3>;
  Px upperLeftUnmirrored{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine f{[] {
      eng::EngineOptions o;
      o.displayWidth = 200;
      o.displayHeight = 200;
      return o;
    }()};
    eng::GameObject* cam = f->CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = 1;
    camera->clearFlags = eng::CameraClear::SolidColor;
    camera->backgroundColor = {0, 1, 0, 1};
    eng::GameObject* go = f->CreateObject("huge");
    go->transform().SetLocalScale({c.scaleX, 1, 1});
    go->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(80, 80);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->SetMaterial(std::make_shared<eng::Material>());
    r->material()->mainTexture = c.texture;
    r->material()->color = c.color;
    r->material()->twoSided = true;

    Target window;
    size_t largest = 0;
    {
      LargestSdlAllocation watch;
      window.renderer->Draw(f->render().Build(), 200, 200);
      largest = watch.bytes();
    }
    EXPECT_LE(largest, 2 * size_t(window.surface->pitch) * 200);
    auto at = [&](int x, int y) {
      const auto* p = static_cast<const uint8_t*>(window.surface->pixels) + y * window.surface->pitch + x * 4;
      return Px{p[0], p[1], p[2]};
    };
    if (c.texture == white) {
      for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 200; x += 7) ASSERT_NEAR(at(x, y)[1], 128, 2) << x << "," << y;
      continue;
    }
    // Four squares meet at the window's centre: each quarter one colour, the
    // diagonal ones alike; mirrored, left and right change places.
    const Px red{255, 0, 0}, blue{0, 0, 255};
    const Px upperLeft = at(30, 30), upperRight = upperLeft == red ? blue : red;
    ASSERT_TRUE(upperLeft == red || upperLeft == blue);
    if (c.scaleX > 0) upperLeftUnmirrored = upperLeft;
    else EXPECT_NE(upperLeft, upperLeftUnmirrored);
    for (int y = 0; y < 200; y += 3)
      for (int x = 0; x < 200; x += 3) {
        if (std::abs(x - 100) < 40 || std::abs(y - 100) < 40) continue;  // where smoothing blends the squares
        const Px want = (x < 100) == (y < 100) ? upperLeft : upperRight;
        ASSERT_EQ(at(x, y), want) << x << "," << y;
      }
  }
}

// SDL's software rasteriser garbles very large triangles; a slanted white picture
// over a whole full-HD window must come out white everywhere it covers.
TEST(SdlRendererLarge, ASlantedPictureOverAFullHdWindowIsDrawnWhole) {
  constexpr int W = 1920, H = 1080;
  testing_support::TestEngine e{[] {
    eng::EngineOptions o;
    o.displayWidth = W;
    o.displayHeight = H;
    return o;
  }()};
  eng::GameObject* cam = e->CreateObject("Camera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<eng::Camera>()->orthographicSize = 5.4f;  // 100 pixels a unit
  auto white = std::make_shared<eng::Texture>("white", 512, 512);
  white->Fill(255, 255, 255, 255);
  eng::GameObject* go = e->CreateObject("light");
  go->transform().SetEulerAngles({0, 0, 20});
  go->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(30, 30);  // past every edge
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->SetMaterial(std::make_shared<eng::Material>());
  r->material()->mainTexture = white;

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    platform::SdlRenderer renderer(sdl);
    renderer.Draw(e->render().Build(), W, H);
  }
  int wrong = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      wrong += p[0] < 250 || p[1] < 250 || p[2] < 250;
    }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  EXPECT_EQ(wrong, 0);
}

}  // namespace

// Smoothed pictures scaled on screen come from copies kept at their size on
// screen: the same pixels as scaling each copy as it is drawn, tinted and
// see-through alike, kept only once drawn in a second frame, and no more kept
// than the budget allows.
TEST_F(SdlRendererTest, APictureKeptScaledDrawsTheSamePixelsAsScalingItEachTime) {
  auto picture = std::make_shared<eng::Texture>("gradient", 13, 7);
  picture->smooth = true;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x)
      picture->SetPixel(x, y, uint8_t(x * 19), uint8_t(y * 36), uint8_t((x * y * 7) % 256), uint8_t(120 + x * 10));
  Quad("under", {0.2f, 0.1f, 1}, {0.1f, 0.5f, 0.9f, 1});
  eng::GameObject* tinted = Quad("tinted", {-0.3f, 0.2f, 0}, {1, 0.8f, 0.6f, 0.7f});
  tinted->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture;
  tinted->transform().SetLocalScale({1.37f, 0.81f, 1});
  eng::GameObject* plain = Quad("plain", {0.4f, -0.35f, 0}, {1, 1, 1, 1});
  plain->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture;
  plain->transform().SetLocalScale({2.1f, 1.6f, 1});

  Target direct, kept;
  direct.renderer->SetPrescaledBudget(0);
  kept.renderer->SetPrescaledBudget(1 << 20);
  for (int frame = 0; frame < 3; ++frame) {
    const eng::RenderList& list = e->render().Build();
    direct.renderer->Draw(list, 200, 200);
    kept.renderer->Draw(list, 200, 200);
    SCOPED_TRACE(frame);
    EXPECT_EQ(direct.renderer->prescaledPictures(), 0u);
    // Kept from the second frame each is drawn in, then drawn from what was kept.
    EXPECT_EQ(kept.renderer->prescaledPictures(), frame == 0 ? 0u : 2u);
    ASSERT_TRUE(SamePixels(direct, kept));
  }
  // Repainted, the picture is scaled anew.
  picture->SetPixel(6, 3, 255, 255, 255, 255);
  picture->MarkChanged();
  for (int frame = 0; frame < 2; ++frame) {
    direct.renderer->Draw(e->render().Build(), 200, 200);
    kept.renderer->Draw(e->render().list(), 200, 200);
    EXPECT_EQ(kept.renderer->prescaledPictures(), frame == 0 ? 0u : 2u);
    EXPECT_TRUE(SamePixels(direct, kept));
  }

  // A budget with room for the smaller (about 68x40 pixels) but not the larger one
  // (about 105x80; no one picture takes more than an eighth of it): the larger is let
  // go and scaled as it is drawn, the pixels the same.
  const size_t budget = 8 * 12000;
  kept.renderer->SetPrescaledBudget(budget);
  EXPECT_LE(kept.renderer->prescaledBytes(), budget);
  for (int frame = 0; frame < 3; ++frame) {
    kept.renderer->Draw(e->render().list(), 200, 200);
    EXPECT_LE(kept.renderer->prescaledBytes(), budget);
    EXPECT_EQ(kept.renderer->prescaledPictures(), 1u);
    ASSERT_TRUE(SamePixels(direct, kept));
  }
}

// A picture of four parts: one opaque colour, an opaque gradient, a see-through
// gradient and a see-through colour, drawn cell by cell over a coloured quad, as
// upright copies (scaled) and turned as triangles. Filled or copied without
// blending where the texels a cell samples are opaque, and the turned cells
// written into the pixels by the renderer itself, the pixels are those SDL's own
// blending and triangles draw.
TEST_F(SdlRendererTest, OpaqueTexelsDrawnWithoutBlendingDrawTheSamePixels) {
  constexpr int kSize = 64, kCells = 8;
  auto picture = std::make_shared<eng::Texture>("parts", kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool right = x >= kSize / 2, low = y >= kSize / 2;
      if (!right && !low) picture->SetPixel(x, y, 240, 230, 200, 255);
      else if (right && !low) picture->SetPixel(x, y, uint8_t(x * 4), uint8_t(y * 7), 90, 255);
      else if (!right) picture->SetPixel(x, y, uint8_t(x * 5), 60, uint8_t(y * 3), uint8_t(60 + x * 3));
      else picture->SetPixel(x, y, 30, 200, 90, 128);
    }
  auto cells = [&] {
    auto m = std::make_shared<eng::Mesh>();
    std::vector<int> triangles;
    for (int j = 0; j < kCells; ++j)
      for (int i = 0; i < kCells; ++i) {
        const float x0 = -0.5f + float(i) / kCells, x1 = x0 + 1.0f / kCells;
        const float y0 = -0.5f + float(j) / kCells, y1 = y0 + 1.0f / kCells;
        const float u0 = float(i) / kCells, u1 = u0 + 1.0f / kCells, v0 = float(j) / kCells, v1 = v0 + 1.0f / kCells;
        const int n = int(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
        m->uv.insert(m->uv.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        triangles.insert(triangles.end(), {n, n + 2, n + 1, n, n + 3, n + 2});
      }
    m->SetTriangles(triangles, 0);
    m->RecalculateBounds();
    return m;
  };
  Quad("under", {0, 0, 1}, {0.2f, 0.4f, 0.9f, 1})->transform().SetLocalScale({4, 4, 1});
  eng::GameObject* upright = Quad("upright", {-0.45f, 0.4f, 0}, {1, 1, 1, 1});
  eng::GameObject* turned = Quad("turned", {0.45f, -0.4f, 0}, {1, 1, 1, 1});
  for (eng::GameObject* go : {upright, turned}) {
    go->GetComponent<eng::MeshFilter>()->mesh = cells();
    go->GetComponent<eng::MeshRenderer>()->material()->mainTexture = picture;
  }
  upright->transform().SetLocalScale({0.83f, 0.71f, 1});
  turned->transform().SetLocalScale({0.9f, 0.9f, 1});
  turned->transform().SetEulerAngles({0, 0, 23});

  Target blended, shortcut, sdlTriangles;
  blended.renderer->SetOpaqueShortcuts(false);
  blended.renderer->SetOwnTriangles(false);
  sdlTriangles.renderer->SetOwnTriangles(false);
  for (int frame = 0; frame < 2; ++frame) {  // scaled copies are kept scaled from the second
    SCOPED_TRACE(frame);
    const eng::RenderList& list = e->render().Build();
    blended.renderer->Draw(list, 200, 200);
    shortcut.renderer->Draw(list, 200, 200);
    sdlTriangles.renderer->Draw(list, 200, 200);
    EXPECT_TRUE(SamePixels(blended, sdlTriangles));
    EXPECT_TRUE(SamePixels(blended, shortcut));
  }
}
