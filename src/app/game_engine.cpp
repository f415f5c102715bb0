/*
 * Puts an engine together in a fixed order: names, class resets, text service, the caller's
 * callback, then content and screen hooks. The resets are registered before the callback and the
 * content, so what those two set up comes after them. A callback that returns false ends the
 * assembly with null, before any content is registered.
 */
#include "app/game_engine.h"

#include "ads/class_resets.h"
#include "audio/class_resets.h"
#include "cards/class_resets.h"
#include "consent/class_resets.h"
#include "consent/consent_screen_hooks.h"
#include "engine/render/render_system.h"
#include "game/class_resets.h"
#include "layout/class_resets.h"
#include "progress/class_resets.h"
#include "screens/class_resets.h"
#include "screens/screen_ad_pacing.h"
#include "screens/screen_controller.h"
#include "services/class_resets.h"
#include "ui/class_resets.h"

namespace app {

std::unique_ptr<eng::Engine> MakeGameEngine(GameEngineOptions o) {
  // Filled in before the next line moves the engine options away; a name the caller gave is kept.
  if (o.engine.applicationName.empty()) o.engine.applicationName = kApplicationName;
  auto engine = std::make_unique<eng::Engine>(std::move(o.engine));
  engine->device().applicationIdentifier = kApplicationIdentifier;
  RegisterClassResets(*engine);
  if (o.text) engine->render().SetTextService(std::move(o.text));
  if (o.beforeContent && !o.beforeContent(*engine)) return nullptr;
  if (o.withContent) {
    content::RegisterContent(*engine, o.content);
    InstallScreenHooks();
  }
  return engine;
}

void InstallScreenHooks() {
  // Both calls are static and take no engine: the hooks are set for the class, not for one engine.
  screens::ScreenController::SetAdHooks(screens::ScreenAdPacing::MakeScreenHooks());
  screens::ScreenController::SetConsentHooks(std::make_unique<consent::ConsentScreenHooks>());
}

void RegisterClassResets(eng::Engine& engine) {
  // Lowest layer first.
  audio::RegisterClassResets(engine);
  cards::RegisterClassResets(engine);
  layout::RegisterClassResets(engine);
  ui::RegisterClassResets(engine);
  ads::RegisterClassResets(engine);
  services::RegisterClassResets(engine);
  progress::RegisterClassResets(engine);
  game::RegisterClassResets(engine);
  screens::RegisterClassResets(engine);
  consent::RegisterClassResets(engine);
}

}  // namespace app
