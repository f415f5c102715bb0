// "LoadingScene" and "LoadingLevelSelectScene": the icon and eng::Tr("Loading...") over the
// felt, with the progress bar below.
#include "content/art/title_art.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/text/translation.h"
#include "screens/loading_screen_controller.h"

namespace content::screens {

// The icon sits above the origin and the text below it, with the bar on its own canvas. The scene
// name goes straight to the controller, so one layout serves more than one loading scene.
void BuildLoadingScreen(eng::Engine& engine, const char* firstSceneName) {
  AddCamera(engine);
  AddBackdrop(engine);
  const float iconSize = 2.6f;
  eng::GameObject* icon = engine.CreateObject("Icon");
  icon->transform().SetPosition({0, 0.9f, 0});
  // The texture is drawn at its size on screen: 2.6 units at 80 pixels a unit make 208 pixels.
  AddQuad(icon, iconSize, iconSize, content::art::LoadingIconTexture(int(iconSize * PixelsPerUnit(engine))));
  eng::GameObject* text = engine.CreateObject("LoadingText");
  text->transform().SetPosition({0, -1.2f, 0});
  AddText(text, eng::Tr("Loading..."), 0.55f, {1, 0.93f, 0.7f, 1});

  auto* controller = engine.CreateObject("ScreenController")->AddComponent<::screens::LoadingScreenController>();
  controller->firstSceneName = firstSceneName;
  // The bar sits a fifth of the way up the window.
  controller->progressBar = AddProgressBar(engine, 0.2f);
  controller->icon = icon;
}

}  // namespace content::screens
