// The first screen: the logo on the felt while the title screen loads.
#include "content/art/title_art.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "screens/first_screen_controller.h"

namespace content::screens {

void BuildSplashScreen(eng::Engine& engine) {
  AddCamera(engine);
  AddBackdrop(engine);
  const float logoHeight = 4.2f;
  eng::GameObject* logo = engine.CreateObject("Logo");
  logo->transform().SetPosition({0, 0.9f, 0});
  AddQuad(logo, logoHeight * content::art::kTitleLogoAspect, logoHeight,
          content::art::TitleLogoTexture(int(logoHeight * PixelsPerUnit(engine))));

  eng::UIImage* fill = nullptr;
  eng::Slider* bar = AddProgressBar(engine, 0.16f, &fill);
  auto* controller = engine.CreateObject("ScreenController")->AddComponent<::screens::FirstScreenController>();
  controller->progressBar = bar;
  controller->progressImage = fill;
  controller->shouldHandlePause = true;  // the ad rules for minimising and restoring
}

}  // namespace content::screens
