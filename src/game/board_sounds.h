#pragma once

namespace game {

// The board's sounds, played through the surviving sound manager when there is one.
namespace board_sounds {

void CardClicked();
void CantMoveCard();
// One of the matched clips, never the last one (unless it is the only one).
void CardMatchedInSpareDeck();
void ExtraCardClicked();
void JoystickNav();

}  // namespace board_sounds

}  // namespace game
