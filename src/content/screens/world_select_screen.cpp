// "WorldSelectScene": forty world buttons, ten to a page, on the paging plane
// "WorldScrollingPlane" with its pages "Page1" to "Page4", the paging buttons at
// the sides of each page, the back button and the hint bar along the bottom.
#include <string>

#include "content/art/title_art.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_mesh.h"
#include "screens/world_button.h"
#include "screens/world_select_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/page_container.h"
#include "ui/rubber_button.h"
#include "ui/swiping_plane.h"

namespace menu {
namespace {

constexpr int kPages = 4;
constexpr int kColumns = 5;
constexpr float kColumnStep = 2.75f;
constexpr float kRowY[2] = {1.05f, -1.45f};
constexpr float kButtonWidth = 2.5f, kButtonHeight = 2.25f;
constexpr eng::Color kGold{1, 0.88f, 0.55f, 1};

eng::GameObject* Text(eng::Engine& e, eng::GameObject* parent, const char* name, const std::string& text, eng::Vec3 at,
                      float height, eng::Color color = eng::Color::White()) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  AddText(o, text, height, color);
  return o;
}

WorldButton* AddWorldButton(eng::Engine& e, eng::GameObject* plane, int world, eng::Vec2 at) {
  eng::GameObject* o = BuildButtonObject(e, plane, std::to_string(world), "", kButtonWidth, kButtonHeight);
  o->transform().SetLocalPosition({at.x, at.y, -0.5f});
  auto* b = o->AddComponent<WorldButton>();
  // A world is offered only when its board exists; the others wait, locked.
  const bool playable = e.HasScene("B" + std::to_string(world));
  b->isLocked = !playable;
  Text(e, o, "Text", "", {0, 0, -0.05f}, 0.3f);
  Text(e, o, "WorldNumberText", std::to_string(world), {0, 0.42f, -0.05f}, 0.95f, kGold);
  Text(e, o, "ScoreText", "", {0, -0.42f, -0.05f}, 0.3f);
  Text(e, o, "WinningLosingRatioText", "", {0, -0.78f, -0.05f}, 0.24f);
  eng::GameObject* lock = e.CreateObject("LockIcon", o);
  lock->transform().SetLocalPosition({0, 0, -0.1f});
  eng::GameObject* shade = e.CreateObject("Shade", lock);
  const float ppu = PixelsPerUnit(e);
  AddQuad(shade, kButtonWidth, kButtonHeight,
          content::ui_art::PanelTexture(e, int(kButtonWidth * ppu), int(kButtonHeight * ppu),
                                        content::ui_art::PanelLook::Pressed))
      ->material()->color = {1, 1, 1, 0.9f};
  eng::GameObject* padlock = e.CreateObject("Padlock", lock);
  padlock->transform().SetLocalPosition({0, 0.32f, -0.02f});
  AddQuad(padlock, 1.1f, 1.1f, content::art::LockIconTexture(int(1.1f * ppu)));
  if (!playable) Text(e, lock, "ComingSoon", "Coming soon", {0, -0.6f, -0.02f}, 0.26f, kGold);
  return b;
}

}  // namespace

void BuildWorldSelectScreen(eng::Engine& engine) {
  using content::ui_art::Icon;
  AddCamera(engine);
  AddBackdrop(engine);
  Text(engine, nullptr, "Heading", "Choose a world", {0, 3.85f, 0}, 0.7f, kGold);

  eng::GameObject* controllerObject = engine.CreateObject("ScreenController");
  auto* back = AddButton<RubberButton>(engine, controllerObject, "BackButton", "", {-7.1f, 3.85f}, 1.0f, 1.0f, Icon::Back);

  eng::GameObject* plane = engine.CreateObject("WorldScrollingPlane");
  auto* box = plane->AddComponent<eng::BoxCollider2D>();
  // Wide enough to be caught anywhere while it moves.
  box->size = {kStageWidth * (kPages + 2), 6.2f};
  box->offset = {kStageWidth * (kPages - 1) / 2, -0.2f};
  auto* swiping = plane->AddComponent<WorldSelectSwipingPlane>();
  swiping->handlesNonTouchInput = false;

  std::vector<WorldButton*> worlds;
  for (int p = 0; p < kPages; ++p) {
    const float pageX = kStageWidth * float(p);
    eng::GameObject* page = engine.CreateObject("Page" + std::to_string(p + 1), plane);
    page->transform().SetLocalPosition({pageX, 0, 0});
    page->AddComponent<PageContainer>();
    for (int i = 0; i < 2 * kColumns; ++i) {
      const int world = p * 2 * kColumns + i + 1;
      const float x = pageX + (float(i % kColumns) - (kColumns - 1) / 2.0f) * kColumnStep;
      worlds.push_back(AddWorldButton(engine, plane, world, {x, kRowY[i / kColumns]}));
    }
  }
  for (int p = 0; p < kPages; ++p) {
    WorldButton* const* w = &worlds[size_t(p * 2 * kColumns)];
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c + 1 < kColumns; ++c) RightOf(w[r * kColumns + c], w[r * kColumns + c + 1]);
    for (int c = 0; c < kColumns; ++c) {
      Below(w[c], w[kColumns + c]);
      w[c]->tabbingUp.emplace_back(back);
    }
  }
  back->tabbingDown.emplace_back(worlds[0]);

  // The paging buttons at the sides of each page; the screen turns the pages.
  const char* nextNames[] = {"NextButton", "NextButton2", "NextButton3"};
  const char* prevNames[] = {"PrevButton", "PrevButton2", "PrevButton3"};
  const float sideX = kStageWidth / 2 - 0.55f;
  for (int p = 0; p < kPages; ++p) {
    const float pageX = kStageWidth * float(p);
    WorldButton* const* w = &worlds[size_t(p * 2 * kColumns)];
    if (p + 1 < kPages) {
      auto* next = AddButton<RubberButton>(engine, plane, nextNames[p], "", {pageX + sideX, -0.2f}, 0.85f, 1.5f, Icon::Next);
      next->gameObject()->transform().SetLocalPosition({pageX + sideX, -0.2f, -0.5f});
      RightOf(w[kColumns - 1], next);
      RightOf(w[2 * kColumns - 1], next);
    }
    if (p > 0) {
      auto* prev = AddButton<RubberButton>(engine, plane, prevNames[p - 1], "", {pageX - sideX, -0.2f}, 0.85f, 1.5f,
                                           Icon::Previous);
      prev->gameObject()->transform().SetLocalPosition({pageX - sideX, -0.2f, -0.5f});
      RightOf(prev, w[0]);
      prev->tabbingRight.emplace_back(w[kColumns]);
      w[kColumns]->tabbingLeft.emplace_back(prev);
    }
  }

  eng::GameObject* bar = engine.CreateObject("WorldScrollingPlaneBottomBar");
  bar->transform().SetPosition({0, -3.85f, 0});
  Text(engine, bar, "TV", "Arrows choose a world  \xC2\xB7  Enter plays  \xC2\xB7  Esc goes back", {0, 0, 0}, 0.32f);
  Text(engine, bar, "NonTV", "Swipe or use the arrows to see more worlds", {0, 0, 0}, 0.32f);

  controllerObject->AddComponent<ButtonController>();
  auto* controller = controllerObject->AddComponent<WorldSelectScreenController>();
  controller->swipingPlane = swiping;
  controller->activeButton = worlds[0];
}

}  // namespace menu
