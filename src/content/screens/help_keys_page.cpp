#include "content/screens/help_keys_page.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"

namespace content::screens {

namespace {
constexpr eng::Color kKeyColour{1, 0.88f, 0.55f, 1};
}  // namespace

const std::vector<KeyGuideRow>& KeyGuide() {
  static const std::vector<KeyGuideRow> rows = {
      {"Arrows, WASD, stick, d-pad", "move the focus"},
      {"Tab", "show the focus after a click"},
      {"Return, Enter, A", "play a card, press a button"},
      {"Space, D", "draw from the stock"},
      {"H, Y", "show a hint"},
      {"Backspace, Ctrl+Z, X", "undo the last move"},
      {"N", "new deal"},
      {"Esc, B, Start, Menu, Home", "pause menu, or back"},
      {"Esc, B, X on the title screen", "leave the game"},
      {"F1 / F2", "stop the clock / go on"},
      {"Alt+Enter", "full screen"},
      {"Ctrl+Q", "quit from any screen"},
      {"Esc, Backspace, Return, Space", "close an ad once it allows"},
      {"A, B, Start", "close an ad once it allows"},
  };
  return rows;
}

void FillKeysPage(eng::Engine& engine, eng::GameObject* page, const Stage& stage) {
  // On a tall stage the panel is narrow: smaller text, and the columns' split a
  // little right of the middle, as the keys' column is the wider one.
  const float size = stage.pick(0.27f, 0.19f), step = stage.pick(0.405f, 0.52f), gap = 0.2f;
  const float split = stage.pick(0.0f, 0.35f);
  const auto& rows = KeyGuide();
  // The rows fill the panel below its title, centred there.
  float y = stage.pick(-0.33f, -0.3f) + step * float(rows.size() - 1) / 2;
  for (const KeyGuideRow& row : rows) {
    eng::GameObject* keys = engine.CreateObject("Keys", page);
    keys->transform().SetLocalPosition({split - gap, y, -0.1f});
    eng::TextMesh* k = AddText(keys, row.keys, size, kKeyColour);
    k->anchor = eng::TextAnchor::MiddleRight;
    k->alignment = eng::TextAlignment::Right;
    eng::GameObject* action = engine.CreateObject("Action", page);
    action->transform().SetLocalPosition({split + gap, y, -0.1f});
    eng::TextMesh* a = AddText(action, row.action, size, eng::Color::White(), false);
    a->anchor = eng::TextAnchor::MiddleLeft;
    a->alignment = eng::TextAlignment::Left;
    y -= step;
  }
}

}  // namespace content::screens
