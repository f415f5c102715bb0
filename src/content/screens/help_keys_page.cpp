#include "content/screens/help_keys_page.h"

#include "content/screens/fit_together.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/text/translation.h"

namespace content::screens {

namespace {
constexpr eng::Color kKeyColour{1, 0.88f, 0.55f, 1};
}  // namespace

const std::vector<KeyGuideRow>& KeyGuide() {
  // TRANSLATORS: the keys as their caps are labelled where the player lives
  // (Ctrl is Strg on a German keyboard), and what they do.
  static const std::vector<KeyGuideRow> rows = {
      {eng::TrMark("Arrows, WASD, stick, d-pad"), eng::TrMark("move the focus")},
      {eng::TrMark("Tab"), eng::TrMark("show the focus after a click")},
      {eng::TrMark("Return, Enter, A"), eng::TrMark("play a card, press a button")},
      {eng::TrMark("Space, D"), eng::TrMark("draw from the stock")},
      {eng::TrMark("H, Y"), eng::TrMark("show a hint")},
      {eng::TrMark("Backspace, Ctrl+Z, X"), eng::TrMark("undo the last move")},
      {eng::TrMark("N"), eng::TrMark("new deal")},
      {eng::TrMark("Esc, B, Start, Menu, Home"), eng::TrMark("pause menu, or back")},
      {eng::TrMark("Esc, B, X on the title screen"), eng::TrMark("leave the game")},
      {eng::TrMark("F1 / F2"), eng::TrMark("stop the clock / go on")},
      {eng::TrMark("Alt+Enter"), eng::TrMark("full screen")},
      {eng::TrMark("Ctrl+Q"), eng::TrMark("quit from any screen")},
      {eng::TrMark("Esc, Backspace, Return, Space"), eng::TrMark("close an ad once it allows")},
      {eng::TrMark("A, B, Start"), eng::TrMark("close an ad once it allows")},
  };
  return rows;
}

void FillKeysPage(eng::Engine& engine, eng::GameObject* page, const Stage& stage, float width) {
  // On a tall stage the panel is narrow: smaller text, and the columns' split a
  // little right of the middle, as the keys' column is the wider one.
  const float size = stage.pick(0.27f, 0.19f), step = stage.pick(0.405f, 0.52f), gap = 0.2f;
  const float split = stage.pick(0.0f, 0.35f);
  const auto& rows = KeyGuide();
  // The rows fill the panel below its title, centred there.
  float y = stage.pick(-0.33f, -0.3f) + step * float(rows.size() - 1) / 2;
  auto* keyColumn = page->AddComponent<FitTogether>();
  auto* actionColumn = page->AddComponent<FitTogether>();
  for (const KeyGuideRow& row : rows) {
    eng::GameObject* keys = engine.CreateObject("Keys", page);
    keys->transform().SetLocalPosition({split - gap, y, -0.1f});
    eng::TextMesh* k = AddText(keys, eng::Tr(row.keys), size, kKeyColour);
    k->anchor = eng::TextAnchor::MiddleRight;
    k->alignment = eng::TextAlignment::Right;
    keyColumn->Add(k, width / 2 + split - gap);
    eng::GameObject* action = engine.CreateObject("Action", page);
    action->transform().SetLocalPosition({split + gap, y, -0.1f});
    eng::TextMesh* a = AddText(action, eng::Tr(row.action), size, eng::Color::White(), false);
    a->anchor = eng::TextAnchor::MiddleLeft;
    a->alignment = eng::TextAlignment::Left;
    actionColumn->Add(a, width / 2 - split - gap);
    y -= step;
  }
}

}  // namespace content::screens
