// "WinGameScene": the screen for a player who has cleared every world, with a
// bottom bar that holds the way back to the title screen.
#include "content/art/star_art.h"
#include "content/art/ui_objects.h"
#include "content/art/ui_palette.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_mesh.h"
#include "engine/text/translation.h"
#include "screens/win_game_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/pulsation_script.h"
#include "ui/rubber_button.h"

namespace content::screens {

void BuildWinGameScreen(eng::Engine& engine) {
  AddCamera(engine);
  AddBackdrop(engine);
  const float ppu = PixelsPerUnit(engine);
  eng::GameObject* title = engine.CreateObject("Title");
  title->transform().SetPosition({0, 2.2f, 0});
  AddText(title, eng::Tr("YOU HAVE WON THE GAME!"), 0.7f, content::art::ui_palette::kFocus);
  // About the line's width, with a little room: narrow windows shrink it.
  FitToWidth(engine, title, 12);
  eng::GameObject* text = engine.CreateObject("Text");
  text->transform().SetPosition({0, 0.9f, 0});
  AddText(text, eng::Tr("Every world is cleared. Thank you for playing."), 0.32f, content::art::ui_palette::kInk, false);
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* star = engine.CreateObject("Star" + std::to_string(i + 1));
    // Far enough apart that they never touch at the height of their swell.
    star->transform().SetPosition({float(i - 1) * 2.2f, -0.6f, 0});
    AddQuad(star, 1.2f, 1.2f, content::art::StarTexture(engine, int(1.2f * ppu), true));
    star->AddComponent<ui::PulsationScript>();
  }

  auto* screen = engine.CreateObject("ScreenController")->AddComponent<::screens::WinGameScreenController>();
  screen->gameObject()->AddComponent<ui::ButtonController>();
  screen->shouldHandlePause = true;  // the ad rules for minimising and restoring
  // The bar's collider gives its height; the screen puts it on the display's
  // bottom edge.
  eng::GameObject* bar = engine.CreateObject("ScrollingPlaneBottomBar");
  bar->transform().SetPosition({0, StageFor(engine).bottom(), 0});
  bar->AddComponent<eng::BoxCollider2D>()->size = {400, 1.6f};
  eng::GameObject* strip = engine.CreateObject("Strip", bar);
  strip->transform().SetLocalPosition({0, 0, 0.5f});
  AddQuad(strip, 400, 1.6f, content::art::ui_art::WhiteTexture(engine))->material()->color = {0, 0, 0, 0.4f};
  content::art::ui_objects::ButtonLook look;
  look.width = 3.4f;
  look.height = 1.1f;
  look.pixelsPerUnit = ppu;
  look.label = "BACK";
  look.icon = content::art::ui_art::Icon::Back;
  eng::GameObject* back = content::art::ui_objects::BuildButton(engine, bar, "BackButton", look);
  back->transform().SetLocalPosition({0, 0, -0.5f});
  auto* button = back->AddComponent<ui::RubberButton>();
  button->mButtonHandler = screen;
  screen->activeButton = button;
}

}  // namespace content::screens
