// The first screen: the logo on the felt while the title screen loads.
#include "content/art/drawn_ahead.h"
#include "content/art/title_art.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "screens/first_screen_controller.h"

namespace content::screens {

namespace {

constexpr float kLogoHeight = 4.2f;

int LogoPixels(eng::Engine& engine) { return int(kLogoHeight * PixelsPerUnit(engine)); }
std::string LogoKey(int px) { return "TitleLogo/" + std::to_string(px); }

}  // namespace

void StartSplashArt(eng::Engine& engine) {
  const int backdrop = BackdropPixels(engine);
  art::DrawAhead(engine, BackdropKey(backdrop), [backdrop] { return art::MenuBackdropTexture(backdrop, backdrop); });
  const int logo = LogoPixels(engine);
  art::DrawAhead(engine, LogoKey(logo), [logo] { return art::TitleLogoTexture(logo); });
}

void BuildSplashScreen(eng::Engine& engine) {
  AddCamera(engine);
  AddBackdrop(engine);
  eng::GameObject* logo = engine.CreateObject("Logo");
  logo->transform().SetPosition({0, 0.9f, 0});
  const int logoPx = LogoPixels(engine);
  AddQuad(logo, kLogoHeight * content::art::kTitleLogoAspect, kLogoHeight,
          art::TakeDrawnAhead(engine, LogoKey(logoPx), [logoPx] { return art::TitleLogoTexture(logoPx); }));
  // Drawn for a window size that did not come: not kept.
  art::DropDrawnAhead(engine);

  eng::UIImage* fill = nullptr;
  eng::Slider* bar = AddProgressBar(engine, 0.16f, &fill);
  auto* controller = engine.CreateObject("ScreenController")->AddComponent<::screens::FirstScreenController>();
  controller->progressBar = bar;
  controller->progressImage = fill;
  controller->shouldHandlePause = true;  // the ad rules for minimising and restoring

  // The word about the player's stored data, when there is one: two lines on a
  // panel under the logo, clear of the progress bar.
  eng::GameObject* notice = engine.CreateObject("DataNotice");
  notice->transform().SetPosition({0, -2.05f, -0.2f});
  controller->dataNotice = AddText(notice, "", 0.32f, {1, 0.93f, 0.75f, 1}, false);
  AddPanel(engine, notice, "Panel", {0, 0, 0.05f}, 11.6f, 1.4f);
  FitToWidth(engine, notice, 11.8f);
  notice->SetActive(false);
}

}  // namespace content::screens
