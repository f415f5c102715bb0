#include "content/board/card_sets.h"

#include <cstdint>

#include "content/art/face_art.h"
#include "content/board/board_content.h"
#include "content/board/cairo_texture.h"
#include "content/board/card_set_art.h"
#include "content/board/card_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/tripeaks_card_set.h"
#include "progress/level_manager.h"

namespace board {
namespace {

using content::art::Rgb;

// Picture sets are drawn finer than "CardSetSVG": their corners are what players
// read at a distance.
constexpr int kPictureWidthPx = 240;
constexpr int kPictureHeightPx = 336;

struct PictureSetLook {
  const char* name;
  content::art::FaceStyle style;
  int backDesign;
  Rgb felt;
  uint32_t feltSeed;
};

// Inks by suit: heart, spade, diamond, club.
constexpr Rgb kRed{0.80, 0.07, 0.10}, kBlack{0.08, 0.08, 0.10}, kBlue{0.06, 0.30, 0.78}, kGreen{0.05, 0.50, 0.18};

const PictureSetLook kLooks[] = {
    {"CardSetLargeIndex", {{kRed, kBlack, kRed, kBlack}, true}, 3, {0.10, 0.22, 0.40}, 41},
    {"CardSetFourColour", {{kRed, kBlack, kBlue, kGreen}, false}, 2, {0.30, 0.24, 0.17}, 53},
};

struct PictureSetArt {
  std::vector<eng::TexturePtr> faces;
  eng::TexturePtr frame, back, desk;
};

PictureSetArt DrawPictureSet(const PictureSetLook& look) {
  PictureSetArt a;
  const std::string prefix = std::string(look.name) + "/";
  for (int v = 0; v <= 52; ++v) {
    CairoCanvas c(kPictureWidthPx, kPictureHeightPx);
    content::art::DrawFaceInk(c.cr(), c.width(), c.height(), v, look.style);
    a.faces.push_back(c.ToTexture(prefix + "face" + std::to_string(v)));
  }
  {
    CairoCanvas c(kPictureWidthPx, kPictureHeightPx);
    content::art::DrawFacePaper(c.cr(), c.width(), c.height());
    a.frame = c.ToTexture(prefix + "frame");
  }
  {
    CairoCanvas c(kPictureWidthPx, kPictureHeightPx);
    content::art::DrawWholeBack(c.cr(), c.width(), c.height(), look.backDesign);
    a.back = c.ToTexture(prefix + "back");
  }
  a.desk = DrawFeltTexture(prefix + "desk", 256, look.felt.r, look.felt.g, look.felt.b, 0.16, 0, look.feltSeed);
  return a;
}

// Drawn on first use and kept for the process, like the default set's art.
const PictureSetArt& ArtOf(eng::Engine& engine, size_t look) {
  return *engine.resources().GetOrMake<PictureSetArt>(std::string(kLooks[look].name) + "/art",
                                                      [look] { return DrawPictureSet(kLooks[look]); });
}

size_t LookIndex(const std::string& name) {
  for (size_t i = 0; i < std::size(kLooks); ++i)
    if (name == kLooks[i].name) return i;
  return std::size(kLooks);
}

eng::GameObject* BuildPictureCardSet(eng::Engine& engine, size_t look) {
  const PictureSetArt& art = ArtOf(engine, look);
  eng::GameObject* root = engine.CreateObject(kLooks[look].name);
  auto* set = root->AddComponent<TripeaksCardSet>();
  set->cardTextures = art.faces;
  set->backTexture = art.back;
  set->deskBackgroundTexture = art.desk;
  set->cardFrames = {art.frame};
  return root;
}

}  // namespace

const std::vector<CardSetInfo>& CardSets() {
  static const std::vector<CardSetInfo> sets = {
      {kCardSetSVG, "Classic", false},
      {"CardSetLargeIndex", "Large Index", true},
      {"CardSetFourColour", "Four Colour", true},
  };
  return sets;
}

std::vector<std::string> CardSetNames() {
  std::vector<std::string> names;
  for (const CardSetInfo& s : CardSets()) names.push_back(s.name);
  return names;
}

const CardSetInfo& SelectedCardSet() {
  if (!LevelManager::hasSkippedRightToTheGameScreen)
    for (const CardSetInfo& s : CardSets())
      if (s.name == LevelManager::cardSetName) return s;
  return CardSets().front();
}

eng::TexturePtr CardSetBack(eng::Engine& engine, const CardSetInfo& set) {
  const size_t look = LookIndex(set.name);
  return look < std::size(kLooks) ? ArtOf(engine, look).back : GetCardSetArt(engine).back;
}

void RegisterCardSets(eng::Engine& engine) {
  engine.RegisterTemplate(kCardSetSVG, [](eng::Engine& e) { return BuildCardSetSVG(e); });
  for (size_t i = 0; i < std::size(kLooks); ++i)
    engine.RegisterTemplate(kLooks[i].name, [i](eng::Engine& e) { return BuildPictureCardSet(e, i); });
}

}  // namespace board
