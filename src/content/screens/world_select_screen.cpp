// "WorldSelectScene": forty world buttons, ten to a page, on the paging plane
// "WorldScrollingPlane" with its pages "Page1" to "Page4", the paging buttons at
// the sides of each page, the back button and the hint bar along the bottom.
#include <string>

#include "consent/label_fit.h"
#include "content/art/title_art.h"
#include "content/screens/drifting_background.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_mesh.h"
#include "engine/text/translation.h"
#include "progress/level_manager.h"
#include "screens/world_button.h"
#include "screens/world_progress.h"
#include "screens/world_select_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/page_container.h"
#include "ui/rubber_button.h"
#include "ui/swiping_plane.h"

namespace content::screens {
namespace {

constexpr int kPages = 4;
constexpr int kPerPage = 10;
static_assert(kPages * kPerPage == ::screens::world_progress::kNumberOfWorlds, "a button for every world");
constexpr float kButtonWidth = 2.5f, kButtonHeight = 2.25f;
constexpr eng::Color kGold{1, 0.88f, 0.55f, 1};

eng::GameObject* Text(eng::Engine& e, eng::GameObject* parent, const char* name, const std::string& text, eng::Vec3 at,
                      float height, eng::Color color = eng::Color::White()) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  AddText(o, text, height, color);
  return o;
}

::screens::WorldButton* AddWorldButton(eng::Engine& e, eng::GameObject* plane, int world, eng::Vec2 at) {
  eng::GameObject* o = BuildButtonObject(e, plane, std::to_string(world), "", kButtonWidth, kButtonHeight);
  o->transform().SetLocalPosition({at.x, at.y, -0.5f});
  auto* b = o->AddComponent<::screens::WorldButton>();
  // A world is offered only when its board exists; the others wait, locked.
  const bool playable = e.HasScene(progress::LevelManager::BoardNameOf(world));
  b->isLocked = !playable;
  Text(e, o, "Text", "", {0, 0, -0.05f}, 0.3f);
  Text(e, o, "WorldNumberText", std::to_string(world), {0, 0.48f, -0.05f}, 0.9f, kGold);
  // A long record ("12 plays, 33.33% win") is drawn smaller, not over the rim: the
  // lines sit above the rounded corners, clear of the sides.
  for (eng::GameObject* t : {Text(e, o, "ScoreText", "", {0, -0.27f, -0.05f}, 0.3f),
                             Text(e, o, "WinningLosingRatioText", "", {0, -0.62f, -0.05f}, 0.26f)}) {
    auto* fit = t->AddComponent<consent::LabelFit>();
    fit->maxWidth = kButtonWidth * 0.68f;  // a shrunk line lands on its width, so a little inside the rim
    fit->maxHeight = 0.45f;
  }
  eng::GameObject* lock = e.CreateObject("LockIcon", o);
  lock->transform().SetLocalPosition({0, 0, -0.1f});
  eng::GameObject* shade = e.CreateObject("Shade", lock);
  const float ppu = PixelsPerUnit(e);
  AddQuad(shade, kButtonWidth, kButtonHeight,
          content::art::ui_art::PanelTexture(e, int(kButtonWidth * ppu), int(kButtonHeight * ppu),
                                             content::art::ui_art::PanelLook::Pressed))
      ->material()
      ->color = {1, 1, 1, 0.9f};
  eng::GameObject* padlock = e.CreateObject("Padlock", lock);
  padlock->transform().SetLocalPosition({0, 0.32f, -0.02f});
  AddQuad(padlock, 1.1f, 1.1f, content::art::LockIconTexture(int(1.1f * ppu)));
  if (!playable) Text(e, lock, "ComingSoon", eng::Tr("Coming soon"), {0, -0.6f, -0.02f}, 0.26f, kGold);
  return b;
}

}  // namespace

void BuildWorldSelectScreen(eng::Engine& engine) {
  using content::art::ui_art::Icon;
  AddCamera(engine);
  AddBackdrop(engine);
  const Stage st = StageFor(engine);
  // Five columns of two rows on a wide stage, two columns of five on a tall one.
  const int columns = st.portrait ? 2 : 5, rows = kPerPage / columns;
  const float columnStep = st.pick(2.75f, 2.8f), rowStep = st.pick(2.5f, 2.55f);
  Text(engine, nullptr, "Heading", eng::Tr("Choose a world"), {0, st.headingY(), 0}, 0.7f, kGold);

  eng::GameObject* controllerObject = engine.CreateObject("ScreenController");
  auto* back = AddButton<ui::RubberButton>(engine, controllerObject, "BackButton", "", {st.left() + 0.9f, st.backY()},
                                           1.0f, 1.0f, Icon::Back);

  eng::GameObject* plane = engine.CreateObject("WorldScrollingPlane");
  auto* box = plane->AddComponent<eng::BoxCollider2D>();
  // Wide enough to be caught anywhere while it moves.
  box->size = {st.pageStep * (kPages + 2), rowStep * float(rows) + 1};
  box->offset = {st.pageStep * (kPages - 1) / 2, -0.2f};
  auto* swiping = plane->AddComponent<ui::WorldSelectSwipingPlane>();
  swiping->handlesNonTouchInput = false;

  std::vector<::screens::WorldButton*> worlds;
  for (int p = 0; p < kPages; ++p) {
    const float pageX = st.pageStep * float(p);
    eng::GameObject* page = engine.CreateObject("Page" + std::to_string(p + 1), plane);
    page->transform().SetLocalPosition({pageX, 0, 0});
    page->AddComponent<ui::PageContainer>();
    for (int i = 0; i < kPerPage; ++i) {
      const int world = p * kPerPage + i + 1;
      const float x = pageX + (float(i % columns) - float(columns - 1) / 2) * columnStep;
      const float y = (float(rows - 1) / 2 - float(i / columns)) * rowStep - st.pick(0.2f, 0.75f);
      worlds.push_back(AddWorldButton(engine, plane, world, {x, y}));
    }
  }
  for (int p = 0; p < kPages; ++p) {
    ::screens::WorldButton* const* w = &worlds[size_t(p * kPerPage)];
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c + 1 < columns; ++c) RightOf(w[r * columns + c], w[r * columns + c + 1]);
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c < columns; ++c) Below(w[r * columns + c], w[(r + 1) * columns + c]);
    for (int c = 0; c < columns; ++c) w[c]->tabbingUp.emplace_back(back);
  }
  back->tabbingDown.emplace_back(worlds[0]);

  // The paging buttons at the sides of each page; the screen turns the pages.
  const char* nextNames[] = {"NextButton", "NextButton2", "NextButton3"};
  const char* prevNames[] = {"PrevButton", "PrevButton2", "PrevButton3"};
  const float sideX = st.width / 2 - 0.55f;
  for (int p = 0; p < kPages; ++p) {
    const float pageX = st.pageStep * float(p);
    ::screens::WorldButton* const* w = &worlds[size_t(p * kPerPage)];
    if (p + 1 < kPages) {
      auto* next =
          AddButton<ui::RubberButton>(engine, plane, nextNames[p], "", {pageX + sideX, -0.2f}, 0.85f, 1.5f, Icon::Next);
      next->gameObject()->transform().SetLocalPosition({pageX + sideX, -0.2f, -0.5f});
      RightOf(w[columns - 1], next);
      for (int r = 1; r < rows; ++r) w[r * columns + columns - 1]->tabbingRight.emplace_back(next);
      // On past the arrow to the next page's first world: the arrows alone reach
      // every world, and the page turns to follow the focus.
      next->tabbingRight.emplace_back(w[kPerPage]);
    }
    if (p > 0) {
      auto* prev = AddButton<ui::RubberButton>(engine, plane, prevNames[p - 1], "", {pageX - sideX, -0.2f}, 0.85f, 1.5f,
                                               Icon::Previous);
      prev->gameObject()->transform().SetLocalPosition({pageX - sideX, -0.2f, -0.5f});
      RightOf(prev, w[0]);
      for (int r = 1; r < rows; ++r) w[r * columns]->tabbingLeft.emplace_back(prev);
      prev->tabbingLeft.emplace_back(w[columns - 1 - kPerPage]);
    }
  }

  eng::GameObject* bar = engine.CreateObject("WorldScrollingPlaneBottomBar");
  bar->transform().SetPosition({0, st.bottom() + 0.65f, 0});
  const float hint = st.pick(0.32f, 0.26f);
  Text(engine, bar, "TV", eng::Tr("Arrows choose a world  ·  Enter plays  ·  Esc goes back"), {0, 0, 0}, hint);
  Text(engine, bar, "NonTV", eng::Tr("Swipe or use the arrows to see more worlds"), {0, 0, 0}, hint);

  // After the world buttons: a strip's first tile is also named "1", and a look-up
  // of world 1 by name must find its button first.
  AddDriftingBackground(engine, DriftLook::Menu, kMenuDriftZ);

  controllerObject->AddComponent<ui::ButtonController>();
  auto* controller = controllerObject->AddComponent<::screens::WorldSelectScreenController>();
  controller->swipingPlane = swiping;
  controller->activeButton = worlds[0];
}

}  // namespace content::screens
