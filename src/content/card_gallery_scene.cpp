/*
 * Lays a full deck out on a grid centred on the world origin, one row per suit, with two face-down
 * cards in the bottom row. BuildGallery ensures the card art before adding the atlas and stocks,
 * and sizes the camera from the same grid constants that Slot uses to place cards. The cards share
 * one atlas, but each has its own CardDef.
 */
#include "content/card_gallery_scene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cards/card.h"
#include "cards/card_def.h"
#include "cards/depth_sort.h"
#include "content/art/card_art.h"
#include "engine/core/game_object.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"

namespace content {
namespace {

constexpr float kColumnStep = 2.8f;
constexpr float kRowStep = 3.8f;
constexpr int kColumns = 13;
constexpr int kRows = 5;  // four suits and a row of backs

struct GallerySuit {
  const char* symbol;
  const char* prefix;
};
// The order here is the row order from the top; BuildGallery reads four entries.
const GallerySuit kSuits[] = {{"Heart", "H-"}, {"Spade", "S-"}, {"Diamond", "D-"}, {"Club", "C-"}};

// Row 0 is the top. Column 0 gives x = (0 - 6) * 2.8 = -16.8 and column 12 gives 16.8; rows 0 and
// 4 give y = 7.6 and -7.6.
eng::Vec3 Slot(int column, int row) {
  return {(float(column) - (kColumns - 1) / 2.0f) * kColumnStep, ((kRows - 1) / 2.0f - float(row)) * kRowStep, 0};
}

void BuildGallery(eng::Engine& engine) {
  art::EnsureCardArt(engine);

  eng::GameObject* camObj = engine.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->backgroundColor = {0.05f, 0.32f, 0.17f, 1};
  const float aspect = float(engine.display().width()) / float(std::max(1, engine.display().height()));
  const float halfW = ((kColumns - 1) * kColumnStep + 2.5f) / 2 + 0.5f;
  const float halfH = ((kRows - 1) * kRowStep + 3.5f) / 2 + 0.5f;
  // Whichever direction needs more room decides. At 16:9 the width needs 18.55 / 1.78 = 10.4
  // against 9.85 for the height, so the width wins.
  cam->orthographicSize = std::max(halfH, halfW / aspect);
  camObj->AddComponent<cards::DepthSort>();

  cards::CardAtlas* atlas = art::AddCardAtlas(engine, engine.CreateObject("CardAtlas"));
  cards::CardStock* stocks[] = {art::AddCardStock(engine, engine.CreateObject("CardStock"), art::kBackShape),
                                art::AddCardStock(engine, engine.CreateObject("CardStock2"), art::kBack2Shape)};

  for (int row = 0; row < 4; ++row) {
    const GallerySuit& suit = kSuits[row];
    for (int rank = 1; rank <= 13; ++rank) {
      const std::string text = cards::RankText(rank);
      auto def = std::make_shared<cards::CardDef>(atlas, stocks[0], text, suit.symbol, rank <= 10 ? rank : 0);
      // Court cards pass 0 above and name a picture instead, such as "S-Queen".
      if (rank == 11) def->Image = std::string(suit.prefix) + "Jack";
      if (rank == 12) def->Image = std::string(suit.prefix) + "Queen";
      if (rank == 13) def->Image = std::string(suit.prefix) + "King";
      eng::GameObject* obj = engine.CreateObject(std::string(suit.prefix) + text);
      obj->transform().SetPosition(Slot(rank - 1, row));
      obj->AddComponent<cards::Card>()->Definition = std::move(def);
    }
  }
  // The two back designs, each a whole card turned face down.
  for (int i = 0; i < 2; ++i) {
    auto def = std::make_shared<cards::CardDef>(atlas, stocks[i], "A", "Spade", 1);
    eng::GameObject* back = engine.CreateObject(i == 0 ? "Back" : "Back2");
    // Columns 5 and 7 sit evenly about the middle column 6.
    back->transform().SetPosition(Slot(5 + i * 2, 4));
    back->transform().SetEulerAngles({0, 180, 0});
    back->AddComponent<cards::Card>()->Definition = def;
  }
}

}  // namespace

void RegisterCardGalleryScene(eng::Engine& engine) { engine.RegisterScene("CardGallery", BuildGallery); }

}  // namespace content
