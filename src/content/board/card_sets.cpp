/*
 * Lists the selectable card sets and supplies each one's template, back and preview pictures. The
 * classic set takes its art from GetCardSetArt, while the picture sets are drawn from the rows of
 * kLooks. A set's name ties everything together: LookIndex turns it into a row, and an index past
 * the table's end means the classic art. Building a board's card set draws and stores the whole
 * set, whereas a preview reuses stored art or draws just what it shows.
 */
#include "content/board/card_sets.h"

#include <cstdint>

#include "content/art/face_art.h"
#include "content/board/board_content.h"
#include "content/board/cairo_texture.h"
#include "content/board/card_set_art.h"
#include "content/board/card_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/text/translation.h"
#include "game/tripeaks_card_set.h"
#include "progress/level_manager.h"

namespace content::board {
namespace {

using content::art::Rgb;

// Picture sets are drawn finer than "CardSetSVG": their corners are what players
// read at a distance.
constexpr int kPictureWidthPx = 240;
// Both sizes are 1.5 times the classic face of 160 by 224, so the proportions stay the same.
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

// Each name here must also appear in CardSets with the same spelling. An entry there without a row
// here would get the classic pictures and no template of its own.
const PictureSetLook kLooks[] = {
    // A slate felt: the blue table is one of the table colours, and each step of
    // them must look different from the set's own.
    {"CardSetLargeIndex", {{kRed, kBlack, kRed, kBlack}, true}, 3, {0.17, 0.19, 0.23}, 41},
    {"CardSetFourColour", {{kRed, kBlack, kBlue, kGreen}, false}, 2, {0.30, 0.24, 0.17}, 53},
};

struct PictureSetArt {
  std::vector<eng::TexturePtr> faces;
  eng::TexturePtr frame, back, desk;
};

eng::TexturePtr DrawFace(const PictureSetLook& look, int value) {
  CairoCanvas c(kPictureWidthPx, kPictureHeightPx);
  content::art::DrawFaceInk(c.cr(), c.width(), c.height(), value, look.style);
  return c.ToTexture(std::string(look.name) + "/face" + std::to_string(value));
}

eng::TexturePtr DrawFrame(const PictureSetLook& look) {
  CairoCanvas c(kPictureWidthPx, kPictureHeightPx);
  content::art::DrawFacePaper(c.cr(), c.width(), c.height());
  return c.ToTexture(std::string(look.name) + "/frame");
}

eng::TexturePtr DrawBack(const PictureSetLook& look) {
  CairoCanvas c(kPictureWidthPx, kPictureHeightPx);
  content::art::DrawWholeBack(c.cr(), c.width(), c.height(), look.backDesign);
  return c.ToTexture(std::string(look.name) + "/back");
}

PictureSetArt DrawPictureSet(const PictureSetLook& look) {
  PictureSetArt a;
  // Faces are later indexed by card value, so the blank 0 must be pushed too.
  for (int v = 0; v <= 52; ++v) a.faces.push_back(DrawFace(look, v));
  a.frame = DrawFrame(look);
  a.back = DrawBack(look);
  a.desk = DrawFeltTexture(std::string(look.name) + "/desk", 256, look.felt.r, look.felt.g, look.felt.b, 0.16, 0,
                           look.feltSeed);
  return a;
}

// ArtOf stores under this key and SampleOf looks it up, so both must build it here.
std::string ArtName(size_t look) { return std::string(kLooks[look].name) + "/art"; }

// Drawn on first use and kept for the process, like the default set's art.
const PictureSetArt& ArtOf(eng::Engine& engine, size_t look) {
  // The index must be a valid row of kLooks; callers holding a name check the result of LookIndex
  // first.
  return *engine.resources().GetOrMake<PictureSetArt>(ArtName(look), [look] { return DrawPictureSet(kLooks[look]); });
}

size_t LookIndex(const std::string& name) {
  for (size_t i = 0; i < std::size(kLooks); ++i)
    if (name == kLooks[i].name) return i;
  // The table's size stands for "not a picture set", so callers compare before indexing.
  return std::size(kLooks);
}

// Fetching the art comes first and, on the set's first use, draws all 53 faces, the frame and the
// back.
eng::GameObject* BuildPictureCardSet(eng::Engine& engine, size_t look) {
  const PictureSetArt& art = ArtOf(engine, look);
  eng::GameObject* root = engine.CreateObject(kLooks[look].name);
  auto* set = root->AddComponent<game::TripeaksCardSet>();
  set->cardTextures = art.faces;
  set->backTexture = art.back;
  set->deskBackgroundTexture = art.desk;
  set->cardFrames = {art.frame};
  return root;
}

}  // namespace

// The list is built once and lives until the program ends, so the references SelectedCardSet
// returns stay valid. The classic set must stay first, as it is the fallback there.
const std::vector<CardSetInfo>& CardSets() {
  static const std::vector<CardSetInfo> sets = {
      {kCardSetSVG, eng::TrMark("Classic"), false},
      {"CardSetLargeIndex", eng::TrMark("Large Index"), true},
      {"CardSetFourColour", eng::TrMark("Four Colour"), true},
  };
  return sets;
}

std::vector<std::string> CardSetNames() {
  std::vector<std::string> names;
  for (const CardSetInfo& s : CardSets()) names.push_back(s.name);
  return names;
}

const CardSetInfo& SelectedCardSet() {
  // When the game screen was entered directly, the stored choice is ignored and the default is
  // used.
  if (!progress::LevelManager::hasSkippedRightToTheGameScreen)
    for (const CardSetInfo& s : CardSets())
      if (s.name == progress::LevelManager::cardSetName) return s;
  return CardSets().front();
}

// For a picture set this draws and keeps the whole deck if it is not stored yet, unlike SampleOf.
eng::TexturePtr CardSetBack(eng::Engine& engine, const CardSetInfo& set) {
  const size_t look = LookIndex(set.name);
  return look < std::size(kLooks) ? ArtOf(engine, look).back : GetCardSetArt(engine).back;
}

CardSetSample SampleOf(eng::Engine& engine, const CardSetInfo& set, int value) {
  const size_t look = LookIndex(set.name);
  // A value outside 0 to 52 yields a null face, while the back and frame are still returned.
  const bool known = value >= 0 && value <= 52;
  if (look >= std::size(kLooks)) {
    const CardSetArt& art = GetCardSetArt(engine);
    return {art.back, art.frame, known ? art.faces[size_t(value)] : nullptr};
  }
  // Get only looks, where GetOrMake would draw the full set. Pictures drawn below are not stored,
  // so repeated samples are redrawn until a board or CardSetBack has made the set.
  if (auto art = engine.resources().Get<PictureSetArt>(ArtName(look)))
    return {art->back, art->frame, known ? art->faces[size_t(value)] : nullptr};
  // A set no board has used yet: three pictures rather than the whole deck.
  return {DrawBack(kLooks[look]), DrawFrame(kLooks[look]), known ? DrawFace(kLooks[look], value) : nullptr};
}

void RegisterCardSets(eng::Engine& engine) {
  engine.RegisterTemplate(kCardSetSVG, [](eng::Engine& e) { return BuildCardSetSVG(e); });
  // The index is captured by value because the builder runs after this loop has ended. Registering
  // draws nothing yet.
  for (size_t i = 0; i < std::size(kLooks); ++i)
    engine.RegisterTemplate(kLooks[i].name, [i](eng::Engine& e) { return BuildPictureCardSet(e, i); });
}

}  // namespace content::board
