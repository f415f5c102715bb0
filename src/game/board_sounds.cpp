/*
 * Each call looks up the sound manager afresh and plays one of the manager's own clips, so the
 * board keeps no audio state and a call made while there is no manager is silent.
 */
#include "game/board_sounds.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/random.h"

namespace game {

namespace board_sounds {
namespace {

template <typename F>
void WithManager(F fn) {
  if (audio::SoundFxManager* m = audio::SoundFxManager::GetInstance()) fn(*m);
}

}  // namespace

void CardClicked() {
  WithManager([](audio::SoundFxManager& m) { m.Play(m.cardClickedSound); });
}

void CantMoveCard() {
  WithManager([](audio::SoundFxManager& m) { m.Play(m.cantMoveCardSound); });
}

void CardMatchedInSpareDeck() {
  WithManager([](audio::SoundFxManager& m) {
    const int n = static_cast<int>(m.cardMatchedInSpareDeckSound.size());
    // An empty set has no clip to pick. With four clips the range is 0 to 3 with its upper end
    // left out, so index 0, 1 or 2 plays.
    if (n == 0) return;
    // The last clip of the set is kept for other moments.
    const int index = n == 1 ? 0 : eng::Random::Range(0, n - 1);
    m.Play(m.cardMatchedInSpareDeckSound[size_t(index)]);
  });
}

void ExtraCardClicked() {
  WithManager([](audio::SoundFxManager& m) { m.Play(m.extraCardClickedSound); });
}

void JoystickNav() {
  WithManager([](audio::SoundFxManager& m) { m.Play(m.joystickNavSound); });
}

}  // namespace board_sounds

}  // namespace game
