/*
 * Makes one card swell and settle by scaling its transform every frame for kSeconds. Begin stops
 * the running pulses, then notes the card's size and place; Update works from those two until time
 * runs out or the card leaves, and Stop puts the noted size back.
 */
#include "game/hint_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/tripeaks_card.h"

namespace game {

void HintPulse::Begin(TripeaksCard* card) {
  // Stopping comes first, even for a null card: a card hinted again in mid-beat must be back at
  // its own size before restScale_ is read, or it would grow with each hint.
  for (HintPulse* p : eng::Engine::Get().FindObjectsOfType<HintPulse>()) p->Stop();
  if (!card) return;
  HintPulse* pulse = card->gameObject()->GetComponent<HintPulse>();
  if (!pulse) pulse = card->gameObject()->AddComponent<HintPulse>();
  pulse->restScale_ = card->transform().localScale();
  pulse->startLocation_ = card->location;
  pulse->elapsed_ = 0;
  pulse->running_ = true;
}

void HintPulse::Stop() {
  // Without this test, a pulse that never began would force the default scale of 1 on its card.
  if (!running_) return;
  running_ = false;
  transform().SetLocalScale(restScale_);
}

void HintPulse::Update() {
  if (!running_) return;
  // A card that is played, drawn or carried back stops beating where it stands.
  const TripeaksCard* card = gameObject()->GetComponent<TripeaksCard>();
  if (!card || card->location != startLocation_ || card->travel != TripeaksCard::Travel::None) {
    Stop();
    return;
  }
  elapsed_ += eng::Time::deltaTime();
  if (elapsed_ >= kSeconds) {
    Stop();
    return;
  }
  // Squaring the sine keeps the card from shrinking below its own size and gives one swell per
  // half wave. At 0.25 s the sine is 1 and the scale 1.12 times the rest size; at 0.5 s it is back
  // to 1.
  const float beat = std::sin(std::numbers::pi_v<float> * float(kBeats) * elapsed_ / kSeconds);
  transform().SetLocalScale(restScale_ * (1 + kGrowth * beat * beat));
}

}  // namespace game
