/*
 * Drives a text mesh with a tween: StartCounting shows the first value, each tween step rounds and
 * shows the next one with a tick, and the end is handled by OnCountingDone, which plays the
 * closing clip and messages the listeners. FinishCounting reaches the same end by hand. The tween
 * belongs to the game object, so stopping or querying it covers whatever else is tweened there.
 */
#include "ui/counting_text.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"

namespace ui {

void CountingText::Awake() { textMesh = gameObject()->GetComponent<eng::TextMesh>(); }

// GCC 12 reports a memcpy overlap inside std::string here that cannot happen (its
// bug 105651, short strings built from literals); the silencing ends below.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void CountingText::Start() {
  // A count started before this first frame keeps its own text.
  if (!started_) {
    currentValue = 0;
    if (eng::TextMesh* t = textMesh.get()) t->text = "0";
  }
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

void CountingText::AddListener(eng::GameObject* listener) {
  // The audio source is looked up once, along with the first listener.
  if (!listeners) {
    listeners = std::make_unique<std::vector<eng::Ref<eng::GameObject>>>();
    audioSource = gameObject()->GetComponent<eng::AudioSource>();
  }
  listeners->emplace_back(listener);
}

void CountingText::StartCounting(int initial, int target, float seconds, const std::string& suffixText) {
  started_ = true;
  initialValue = initial;
  targetValue = target;
  timeInSeconds = seconds;
  suffix = suffixText;
  if (!textMesh) textMesh = gameObject()->GetComponent<eng::TextMesh>();
  // An earlier count must stop first, or two tweens would write the same text in turn.
  eng::Tween::StopAll(gameObject());
  currentValue = initial;
  Show();
  eng::Tween::Value(gameObject(), float(initial), float(target), seconds, [this](float v) { OnCountingUpdate(v); })
      .SetOnComplete([this] { OnCountingDone(); });
}

bool CountingText::IsCounting() const { return eng::Tween::IsTweening(gameObject()); }

void CountingText::FinishCounting() {
  // With no count running, going on would announce an end that never came, or the same one twice.
  if (!IsCounting()) return;
  eng::Tween::StopAll(gameObject());
  // A count stopped midway, say at 40 of 100, still holds 40 here, so the target is set by hand.
  currentValue = targetValue;
  Show();
  OnCountingDone();
}

void CountingText::Show() {
  if (eng::TextMesh* t = textMesh.get()) t->text = std::to_string(currentValue) + suffix;
}

void CountingText::OnCountingUpdate(float value) {
  if (audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance()) sound->Play(audioSource.get());
  // Rounds to the nearest whole number, halves away from zero, so 12.4 shows as 12 and 12.5 as 13.
  currentValue = static_cast<int>(std::lround(value));
  Show();
}

void CountingText::OnCountingDone() {
  if (endCountingAudioClip)
    if (audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance()) sound->Play(endCountingAudioClip);
  if (!listeners) return;
  // A listener may add listeners or start another count while it is told.
  const std::vector<eng::Ref<eng::GameObject>> told = *listeners;
  for (const auto& r : told)
    if (eng::GameObject* o = r.get()) o->SendMessage(kCompletedMessage, gameObject());
}

std::string CountingText::DumpState() const {
  nlohmann::json j{{"initialValue", initialValue},
                   {"targetValue", targetValue},
                   {"currentValue", currentValue},
                   {"counting", IsCounting()}};
  return j.dump();
}

}  // namespace ui
