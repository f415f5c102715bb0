#include "content/content.h"

#include "content/ad_objects.h"
#include "content/art/card_art.h"
#include "content/board/board_content.h"
#include "content/card_gallery_scene.h"
#include "content/sandbox_scene.h"
#include "content/screens/gdpr_dialog_template.h"
#include "content/screens/screens.h"
#include "content/screens/widgets_screen.h"
#include "content/sounds/game_sounds.h"
#include "engine/core/engine.h"
#include "engine/view/display.h"
#include "content/game_services_template.h"

namespace content {

void RegisterContent(eng::Engine& engine, const ContentOptions& options) {
  // The card art is drawn once for the display the game starts on, while the first
  // screen (which shows no cards) is up.
  art::StartCardArt(engine, engine.display().height());
  sounds::RegisterGameSounds(engine);
  board::RegisterBoardContent(engine);
  RegisterSandboxScene(engine);
  RegisterCardGalleryScene(engine);
  RegisterAdContent(engine);
  screens::RegisterMenuScreens(engine);
  screens::RegisterWidgetsScreen(engine);
  screens::RegisterGDPRDialogTemplate(engine);
  RegisterGameServicesTemplate(engine, options.gameServiceTestAnswer);
}

void PrepareFirstScene(eng::Engine& engine, const std::string& scene) {
  if (scene.empty() || scene == screens::kFirstScreen) screens::StartSplashArt(engine);
}

std::string FirstScene(const eng::Engine& engine) {
  // The first screen hands over to the title screen, so it opens the game once
  // that exists.
  if (engine.HasScene("TitleScene")) return screens::kFirstScreen;
  for (const char* s : {"B1", "Sandbox"})
    if (engine.HasScene(s)) return s;
  return "Sandbox";
}

}  // namespace content
