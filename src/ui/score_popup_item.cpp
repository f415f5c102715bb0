/*
 * Each popup waits at zero scale, then zooms in, rises, shrinks and destroys its object, with
 * Invoke timing the steps. The static delay acts as a queue: BringItForward takes its wait from it
 * and adds a step for the next popup.
 */
#include "ui/score_popup_item.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"

namespace ui {

float ScorePopupItem::delay = 0;

void ScorePopupItem::ResetClassState() { delay = 0; }

void ScorePopupItem::Awake() {
  // Waking a popup restarts the shared count, so three popups woken first and then brought forward
  // wait 0.05, 0.1 and 0.15 seconds.
  delay = kDelayStep;
  transform().SetLocalScale({0, 0, 1});
}

void ScorePopupItem::BringItForward(int score) {
  const std::string text = std::to_string(score);
  for (const auto& r : {myTextMesh, myShadowTextMeshLeft, myShadowTextMeshRight})
    if (eng::TextMesh* t = r.get()) t->text = text;
  Invoke("ZoomIn", delay, [this] { ZoomIn(); });
  delay += kDelayStep;
}

void ScorePopupItem::ResetDelay() { delay = 0; }

void ScorePopupItem::ZoomIn() {
  if (audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance()) sound->Play(sound->scoreSound);
  eng::GameObject* o = gameObject();
  eng::Tween::Scale(o, {1, 1, 1}, kZoomInSeconds);
  eng::Tween::MoveBy(o, {0, kRise, 0}, kRiseSeconds);
  Invoke("ZoomOut", kZoomInSeconds, [this] { ZoomOut(); });
}

void ScorePopupItem::ZoomOut() {
  eng::Tween::Scale(gameObject(), {0, 0, 0}, kZoomOutSeconds);
  // The object goes 0.3 + 0.2 = 0.5 seconds after ZoomIn, before the rise or the shrink has run
  // its full time.
  Invoke("Destroy", kDestroyAfterSeconds, [this] { eng::Engine::Get().Destroy(gameObject()); });
}

}  // namespace ui
