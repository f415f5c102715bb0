/*
 * Pops a star in with two chained scale tweens, the second started by the first one's completion.
 * Awake must have stored originalScale before StartGlowing, which sizes both tweens from it.
 */
#include "ui/end_star_script.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"

namespace ui {

void EndStarScript::Awake() { originalScale = transform().localScale(); }

void EndStarScript::ShowRenderer(bool on) {
  if (auto* r = gameObject()->GetComponent<eng::Renderer>()) r->SetEnabled(on);
}

void EndStarScript::Show() { ShowRenderer(true); }
void EndStarScript::Hide() { ShowRenderer(false); }

void EndStarScript::StartGlowing() {
  Show();
  if (auto* source = gameObject()->GetComponent<eng::AudioSource>())
    if (audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance()) sound->Play(source);
  eng::GameObject* o = gameObject();
  transform().SetLocalScale({0, 0, 0});
  // Copied so the callback needs no component pointer: a rest width of 1 grows from 0 to 2.5, then
  // settles at 1.
  const eng::Vec3 rest = originalScale;
  eng::Tween::ScaleXY(o, {rest.x * kPopScale, rest.y * kPopScale}, kGrowSeconds)
      .SetEase(eng::Ease::InOutBounce)
      .SetOnComplete([o, rest] {
        eng::Tween::ScaleXY(o, {rest.x, rest.y}, kSettleSeconds).SetEase(eng::Ease::InOutBounce);
      });
}

}  // namespace ui
