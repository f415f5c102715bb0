#pragma once
// The board's shortcuts, for players used to other solitaire games: H or a
// controller's Y shows a hint; Backspace, Ctrl+Z or a controller's X takes back
// the last move as the top bar's undo button does (at its price); Space or D
// draws from the stock; N starts a new deal, asking first when the deal has
// moves. They act only while a deal is being played and no dialog is up.
#include "engine/core/component.h"

namespace game {
class TripeaksGame;
}

namespace screens {

class BoardShortcuts : public eng::Component {
 public:
  void Update() override;

 private:
  void Undo(game::TripeaksGame& game);
  void Draw(game::TripeaksGame& game);
  void NewDeal();
};

}  // namespace screens
