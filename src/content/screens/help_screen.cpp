// "HelpScene": illustrated pages on the paging plane "HelpScrollingPlane" that
// teach the rules, the scoring, undo and the controls, with the arrows to turn
// them, the back button, and the privacy-policy and consent buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "content/art/title_art.h"
#include "content/screens/fit_together.h"
#include "content/screens/help_keys_page.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_mesh.h"
#include "engine/text/translation.h"
#include "screens/help_screen_controller.h"
#include "ui/page_container.h"
#include "ui/rubber_button.h"
#include "ui/swiping_plane.h"

namespace content::screens {
namespace {

constexpr eng::Color kGold{1, 0.88f, 0.55f, 1};

struct HelpPage {
  std::string heading;
  int picture;  // -1: none
  std::string lines;  // one label a line, in the player's language
};

eng::GameObject* Label(eng::Engine& e, eng::GameObject* parent, const char* name, const std::string& text, eng::Vec3 at,
                       float height, eng::Color color = eng::Color::White()) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  AddText(o, text, height, color, false);
  return o;
}

// The picture above, the lines below; a tall stage takes smaller lines. A line
// wider than `width` (a long translation) draws the page's lines smaller. On a
// tall stage, whose narrow panel leaves the lines no room, they are one paragraph
// wrapped to `width`.
void FillPage(eng::Engine& e, eng::GameObject* parent, const HelpPage& p, float width) {
  const Stage st = StageFor(e);
  if (p.picture >= 0) {
    eng::GameObject* pic = e.CreateObject("Picture", parent);
    pic->transform().SetLocalPosition({0, st.pick(0.85f, 1.6f), -0.1f});
    const float h = std::min(st.pick(3.2f, 3.8f), width / content::art::kHelpPictureAspect);
    AddQuad(pic, h * content::art::kHelpPictureAspect, h,
            content::art::HelpPictureTexture(p.picture, int(h * PixelsPerUnit(e))));
  }
  const float size = st.pick(0.36f, 0.27f), step = st.pick(0.5f, 0.42f);
  float y = p.picture >= 0 ? st.pick(-1.35f, -1.2f) : 1.2f;
  if (st.portrait) {
    std::string paragraph = p.lines;
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    eng::GameObject* o = Label(e, parent, "Line", paragraph, {0, y + size / 2, -0.1f}, size);
    auto* t = o->GetComponent<eng::TextMesh>();
    t->anchor = eng::TextAnchor::UpperCenter;
    t->wrapWidth = width;
    t->lineSpacing = step / size;
    return;
  }
  auto* block = parent->AddComponent<FitTogether>();
  size_t start = 0;
  while (start <= p.lines.size()) {
    const size_t end = std::min(p.lines.find('\n', start), p.lines.size());
    eng::GameObject* line = Label(e, parent, "Line", p.lines.substr(start, end - start), {0, y, -0.1f}, size);
    block->Add(line->GetComponent<eng::TextMesh>(), width);
    y -= step;
    start = end + 1;
  }
}

}  // namespace

void BuildHelpScreen(eng::Engine& engine) {
  using content::art::ui_art::Icon;
  AddCamera(engine);
  AddBackdrop(engine);
  const Stage st = StageFor(engine);
  // A page turn overshoots its page by a tenth of a page step: the panel keeps that
  // much clear of the window's sides, so it never runs off them.
  const float kPanelWidth = st.pick(12.6f, 7.2f), kPanelHeight = st.pick(6.9f, 9.0f);
  // What the page's texts keep within: the panel less its rim.
  const float kTextWidth = kPanelWidth - 0.6f, kTitleSize = st.pick(0.55f, 0.48f);
  eng::GameObject* controllerObject = engine.CreateObject("ScreenController");
  AddButton<ui::RubberButton>(engine, controllerObject, "BackButton", "", {st.left() + 0.9f, st.backY()}, 1.0f, 1.0f,
                              Icon::Back);
  eng::GameObject* heading = engine.CreateObject("Heading");
  heading->transform().SetPosition({0, st.headingY(), 0});
  AddText(heading, eng::Tr("How to play"), 0.7f, kGold);

  eng::GameObject* plane = engine.CreateObject("HelpScrollingPlane");
  auto* paging = plane->AddComponent<ui::SwipingPlane>();

  const std::vector<HelpPage> pages = {
      {eng::Tr("Clear the three peaks"), 0,
       eng::Tr("Play any uncovered card that is one rank above or below\n"
        "the top card of the waste pile. King and ace are neighbours;\n"
        "suits do not matter.")},
      {eng::Tr("Play or draw"), 1,
       eng::Tr("A 7 on the waste pile takes a 6 or an 8, never a 3.\n"
        "When nothing fits, draw the next card from the stock.\n"
        "The deal is lost when the stock is empty and no card fits.")},
      {eng::Tr("Scoring"), 2,
       eng::Tr("Each card of a run scores 10 more than the one before.\n"
        "A draw costs a point and starts a new run. A win adds\n"
        "a bonus for every card still in the stock.")},
      {eng::Tr("Undo"), 3,
       eng::Tr("Undo takes back your last move, card by card.\n"
        "It costs more than the move earned: a play worth 20\n"
        "costs 25 to take back.")},
  };
  // The rule pages, the controls, the keys, and the privacy page last.
  const int count = int(pages.size()) + 3;
  for (int i = 0; i < count; ++i) {
    eng::GameObject* page = engine.CreateObject("Page" + std::to_string(i + 1), plane);
    page->SetTag("Item");
    page->transform().SetLocalPosition({st.pageStep * float(i), -0.25f, 0});
    page->AddComponent<ui::PageContainer>();
    eng::GameObject* panel = AddPanel(engine, page, "Panel", {0, 0, 0.2f}, kPanelWidth, kPanelHeight);
    (void)panel;
    eng::GameObject* title = engine.CreateObject("Title", page);
    title->transform().SetLocalPosition({0, kPanelHeight / 2 - 0.55f, -0.1f});
    if (i < int(pages.size())) {
      AddText(title, pages[size_t(i)].heading, kTitleSize, kGold);
      FillPage(engine, page, pages[size_t(i)], kTextWidth);
    } else if (i == int(pages.size())) {
      AddText(title, eng::Tr("Controls"), kTitleSize, kGold);
      eng::GameObject* tv = engine.CreateObject("TV", page);
      FillPage(engine, tv,
               {"", 4,
                eng::Tr("Arrow keys or the stick move the focus; Enter or A plays\n"
        "the card or presses the button it is on;\n"
        "Esc or B goes back.")}, kTextWidth);
      eng::GameObject* nonTv = engine.CreateObject("NonTV", page);
      FillPage(engine, nonTv,
               {"", 5,
                eng::Tr("Click or tap a free card to play it, and the stock to draw.\n"
        "Swipe these pages, or use the arrows at the sides.\n"
        "Keys and a controller work too.")}, kTextWidth);
    } else if (i == int(pages.size()) + 1) {
      AddText(title, eng::Tr("Keys and buttons"), kTitleSize, kGold);
      FillKeysPage(engine, page, st, kTextWidth);
    } else {
      AddText(title, eng::Tr("Your privacy"), kTitleSize, kGold);
      FillPage(engine, page,
               {"", -1,
                eng::Tr("The game keeps your scores on this device only.\n"
        "Read how ads and your data are handled, or change\n"
        "whether ads may be chosen for you.")}, kTextWidth);
      std::vector<ui::GenericButton*> row;
      for (auto [name, label, x] : {std::tuple{"PrivacyPolicyButton", eng::Tr("Privacy policy"), -2.4f},
                                    std::tuple{"GDPRButton", eng::Tr("Ad choices"), 2.4f}}) {
        const float bx = x * st.pick(1.0f, 0.71f);
        auto* b = AddButton<ui::RubberButton>(engine, page, name, label, {bx, -1.6f}, st.pick(4.0f, 3.2f), 0.95f);
        b->gameObject()->transform().SetLocalPosition({bx, -1.6f, -0.3f});
        row.push_back(b);
      }
      // Down from the page reaches them; left and right step between them.
      RightOf(row[0], row[1]);
      AddButton<ui::RubberButton>(engine, page, "ThanksButton", eng::Tr("Thanks"), {-2.4f, -2.8f}, 4.0f, 0.8f);
      AddButton<ui::RubberButton>(engine, page, "MoreGamesButton", eng::Tr("More games"), {2.4f, -2.8f}, 4.0f, 0.8f);
    }
  }
  auto* box = plane->AddComponent<eng::BoxCollider2D>();
  box->size = {st.pageStep * float(count + 2), kPanelHeight};
  box->offset = {st.pageStep * float(count - 1) / 2, -0.25f};

  // The arrows stay at the screen's sides, over the plane.
  for (auto [name, icon, x] : {std::tuple{"PreviousButton", Icon::Previous, -1.0f}, std::tuple{"NextButton", Icon::Next, 1.0f}}) {
    // At the sides of a wide stage; below the panel on a tall one, where the pages leave room.
    const eng::Vec2 at = st.portrait ? eng::Vec2{x * 2.2f, -kPanelHeight / 2 - 1.4f} : eng::Vec2{x * 7.3f, -0.25f};
    auto* b =
        AddButton<ui::RubberButton>(engine, nullptr, name, "", at, st.pick(0.85f, 1.5f), st.pick(1.5f, 1.0f), icon);
    b->gameObject()->transform().SetLocalPosition({at.x, at.y, -1});
    b->mButtonHandler = paging;
  }
  eng::GameObject* hint = engine.CreateObject("Hint");
  hint->transform().SetPosition({0, st.bottom() + 0.35f, 0});
  AddText(hint, eng::Tr("Left and right turn the pages"), 0.3f, {1, 1, 1, 0.8f}, false);

  auto* controller = controllerObject->AddComponent<::screens::HelpScreenController>();
  controller->shouldHandlePause = true;  // the ad rules for minimising and restoring
}

}  // namespace content::screens
