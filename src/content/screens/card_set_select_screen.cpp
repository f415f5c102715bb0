// "CardSetSelectScene": one button per card set, each showing a card of its set,
// on "ScrollingPlane" under "Level Buttons", with the "RandomToggle" switch below
// them and the back button.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "consent/label_fit.h"
#include "content/board/card_sets.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "engine/render/material.h"
#include "engine/text/translation.h"
#include "screens/card_set_button.h"
#include "screens/card_set_select_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/rubber_button.h"
#include "ui/scrolling_plane.h"
#include "ui/toggle_button.h"

namespace content::screens {
namespace {

constexpr eng::Color kGold{1, 0.88f, 0.55f, 1};
constexpr float kButtonHeight = 4.1f;
// The ace of spades shows each set's faces.
constexpr int kShownCard = 14;

void AddCardPicture(eng::Engine& e, eng::GameObject* button, const board::CardSetInfo& set) {
  const board::CardSetSample sample = board::SampleOf(e, set, kShownCard);
  const float w = 1.7f, h = w * 1.4f;
  if (sample.back) {
    eng::GameObject* back = e.CreateObject("Back", button);
    back->transform().SetLocalPosition({-0.32f, 0.5f, -0.05f});
    back->transform().SetLocalEulerAngles({0, 0, 12});
    AddQuad(back, w, h, sample.back);
  }
  if (sample.frame) {
    eng::GameObject* frame = e.CreateObject("Frame", button);
    frame->transform().SetLocalPosition({0.3f, 0.4f, -0.07f});
    frame->transform().SetLocalEulerAngles({0, 0, -8});
    AddQuad(frame, w, h, sample.frame);
  }
  if (sample.face) {
    eng::GameObject* face = e.CreateObject("Face", button);
    face->transform().SetLocalPosition({0.3f, 0.4f, -0.09f});
    face->transform().SetLocalEulerAngles({0, 0, -8});
    AddQuad(face, w, h, sample.face);
  }
}

eng::GameObject* Label(eng::Engine& e, eng::GameObject* parent, const char* name, const std::string& text, eng::Vec3 at,
                       float height, eng::Color color = eng::Color::White()) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  AddText(o, text, height, color);
  return o;
}

}  // namespace

void BuildCardSetSelectScreen(eng::Engine& engine) {
  using content::art::ui_art::Icon;
  AddCamera(engine);
  AddBackdrop(engine);
  const Stage st = StageFor(engine);
  Label(engine, nullptr, "Heading", eng::Tr("Choose your cards"), {0, st.headingY(), 0}, 0.7f, kGold);
  eng::GameObject* controllerObject = engine.CreateObject("ScreenController");
  auto* back = AddButton<ui::RubberButton>(engine, controllerObject, "BackButton", "", {st.left() + 0.9f, st.backY()},
                                           1.0f, 1.0f, Icon::Back);

  eng::GameObject* bottomBar = engine.CreateObject("CardSetBottomBar");
  bottomBar->transform().SetPosition({0, st.bottom(), 0});

  eng::GameObject* plane = engine.CreateObject("ScrollingPlane");
  plane->transform().SetPosition({0, 0, 0.5f});
  auto* scrolling = plane->AddComponent<ui::ScrollingPlane>();
  scrolling->bottomBar = bottomBar;
  eng::GameObject* list = engine.CreateObject("Level Buttons", plane);
  list->transform().SetLocalPosition({0, 0.75f, -0.5f});

  // One button per card set that exists.
  std::vector<::screens::CardSetButton*> buttons;
  std::vector<const board::CardSetInfo*> sets;
  for (const board::CardSetInfo& s : board::CardSets())
    if (engine.HasTemplate(s.name)) sets.push_back(&s);
  const float step = st.pick(3.4f, 3.05f), width = st.pick(3.0f, 2.9f);
  const float firstX = -(float(sets.size()) - 1) / 2 * step;
  for (size_t i = 0; i < sets.size(); ++i) {
    eng::GameObject* o = BuildButtonObject(engine, list, sets[i]->name, "", width, kButtonHeight);
    o->transform().SetLocalPosition({firstX + float(i) * step, 0, 0});
    auto* b = o->AddComponent<::screens::CardSetButton>();
    b->mContainerPlane = scrolling;
    AddCardPicture(engine, o, *sets[i]);
    // A longer name is drawn smaller, clear of the button's rounded rim.
    auto* nameFit = Label(engine, o, "Name", eng::Tr(sets[i]->title), {0, -1.55f, -0.1f}, st.pick(0.36f, 0.3f))
                        ->AddComponent<consent::LabelFit>();
    nameFit->maxWidth = width * 0.62f;
    nameFit->maxHeight = st.pick(0.45f, 0.4f);  // one line
    // Under the button and its focus ring, clear of the cards it shows.
    eng::GameObject* selected = engine.CreateObject("Selected", o);
    selected->transform().SetLocalPosition({0, -kButtonHeight / 2 - 0.4f, -0.1f});
    AddText(selected, eng::Tr("In use"), 0.32f, kGold);
    if (!buttons.empty()) RightOf(buttons.back(), b);
    buttons.push_back(b);
  }

  // The kind of deal: "On" is random deals, "Off" deals the solver proved winnable.
  eng::GameObject* toggleObject = BuildButtonObject(engine, plane, "RandomToggle", "", 6.4f, 0.9f);
  toggleObject->transform().SetLocalPosition({0, -2.8f, -0.5f});
  // Each state says under the switch what its kind of deal means.
  for (auto [state, label, hint] :
       {std::tuple{"On", eng::Tr("Deals: random"), eng::Tr("Random: cards as shuffled, so some deals cannot be won")},
        std::tuple{"Off", eng::Tr("Deals: always winnable"), eng::Tr("Winnable: every deal can be won, if you find the way")}}) {
    eng::GameObject* o = Label(engine, toggleObject, state, label, {0, 0, -0.05f}, 0.4f);
    // A longer name of the kind is drawn smaller, clear of the switch's rounded ends.
    auto* labelFit = o->AddComponent<consent::LabelFit>();
    labelFit->maxWidth = 6.4f - 2 * 0.2f;
    labelFit->maxHeight = 0.6f;
    auto* fit = Label(engine, o, "ToggleHint", hint, {0, -0.9f, 0}, 0.3f)->AddComponent<consent::LabelFit>();
    fit->maxWidth = st.width * 0.92f;
    fit->maxHeight = 0.75f;
  }
  auto* toggle = toggleObject->AddComponent<ui::ToggleButton>();
  toggle->mContainerPlane = scrolling;

  // Taller than what it holds, so it rests where it is built.
  auto* box = plane->AddComponent<eng::BoxCollider2D>();
  box->size = {st.width * 2, 2 * (0 - st.bottom())};

  for (::screens::CardSetButton* b : buttons) {
    Below(b, toggle);
    b->tabbingUp.emplace_back(back);
  }
  if (!buttons.empty()) {
    back->tabbingDown.emplace_back(buttons.front());
    toggle->tabbingUp.emplace_back(buttons.front());
  }

  auto* focus = controllerObject->AddComponent<ui::ButtonController>();
  auto* controller = controllerObject->AddComponent<::screens::CardSetSelectScreenController>();
  if (!buttons.empty()) controller->activeButton = buttons.front();
  controller->shouldHandlePause = true;  // the ad rules for minimising and restoring
  (void)focus;
}

}  // namespace content::screens
