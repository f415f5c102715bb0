#pragma once
// What the board screen's dialogs do with the deal on the board: give it up for a
// new one, or deal the same cards again. Both load the board screen again through
// the loading screen, with an interstitial requested.

namespace screens::deal_actions {

// A new deal: the stored one of this world is forgotten, so the board deals afresh.
void NewDeal();
// The same cards (layout, values, stock order) as a new play.
void ReplayDeal();

}  // namespace screens::deal_actions
