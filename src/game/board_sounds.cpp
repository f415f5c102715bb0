#include "game/board_sounds.h"

namespace board_sounds {

void CardClicked() {}
void CantMoveCard() {}
void CardMatchedInSpareDeck() {}
void ExtraCardClicked() {}
void JoystickNav() {}

}  // namespace board_sounds
