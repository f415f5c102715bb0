/*
 * Checks the drawn card art at three levels: the pixels of the rim and shadow, the table of
 * rectangles on the shared card texture, and a gallery scene that builds whole cards from it. Art
 * is registered with an engine's resources and fetched back by name, so registration has to come
 * before any lookup. The gallery test also reads the captured log, because a card with a bad id is
 * reported there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card.h"
#include "card_test_support.h"
#include "content/art/card_art.h"
#include "content/art/card_edge_art.h"
#include "content/card_gallery_scene.h"
#include "engine/core/log.h"
#include "engine/render/renderers.h"

namespace {

TEST(CardArt, ResolutionFollowsTheDisplay) {
  EXPECT_LT(content::art::CardArtPixelsPerUnit(720), content::art::CardArtPixelsPerUnit(1080));
  EXPECT_LT(content::art::CardArtPixelsPerUnit(1080), content::art::CardArtPixelsPerUnit(2160));
  // Finer than a card's size on screen (a fifth of the display's height).
  EXPECT_GT(content::art::CardArtPixelsPerUnit(1080), 1080 / 5 / 3.5);
  // A display height of 0 must still give a usable resolution, not an empty texture.
  EXPECT_GE(content::art::CardArtPixelsPerUnit(0), 32);
}

TEST(CardArt, TheRimOutlinesTheRoundedCardAndItsShadowFallsBelowRight) {
  const eng::Vec2 size{content::art::kCardSizeX, content::art::kCardSizeY};
  const float r = content::art::kCardBorder, m = content::art::kCardEdgeMargin;
  const int ppu = 66;
  eng::TexturePtr tex = content::art::DrawCardEdge(size, r, ppu);
  ASSERT_TRUE(tex);
  // Opacity at a point given in units from the card's centre, y up.
  auto alpha = [&](float x, float y) {
    // The texture reaches a margin `m` beyond the card on every side, so the offsets put its left
    // and top borders at 0. Rows run downwards while y runs up, hence the minus. There is no
    // bounds check: a point must lie less than `m` outside the card.
    const int col = int((x + size.x / 2 + m) * float(ppu)), row = int((size.y / 2 + m - y) * float(ppu));
    return tex->pixels()[(size_t(row) * size_t(tex->width()) + size_t(col)) * 4 + 3] / 255.0f;
  };
  const float hw = size.x / 2, hh = size.y / 2;
  struct Case {
    const char* where;
    // Bounds on opacity from 0 to 1. A range leaves room for soft edges, while 0 to 0 demands a
    // fully clear pixel.
    float x, y, min, max;
  } cases[] = {
      {"the middle of the card", 0, 0, 0, 0},
      {"just inside the top edge", 0, hh - 0.06f, 0, 0},
      {"on the top edge", 0, hh, 0.8f, 1},
      {"on the left edge", -hw, 0, 0.8f, 1},
      {"the square corner the rounded card does not fill", -hw + 0.02f, hh - 0.02f, 0, 0.1f},
      {"below the bottom edge: in the shadow", 0, -hh - 0.08f, 0.12f, 0.45f},
      {"right of the right edge: in the shadow", hw + 0.06f, 0, 0.12f, 0.45f},
      {"above the top edge: no shadow", 0, hh + 0.1f, 0, 0.02f},
      {"left of the left edge: no shadow", -hw - 0.1f, 0, 0, 0.02f},
  };
  for (const Case& c : cases) {
    const float a = alpha(c.x, c.y);
    EXPECT_GE(a, c.min) << c.where;
    EXPECT_LE(a, c.max) << c.where;
  }
}

TEST(CardArt, EveryIdOfTheDeckIsOneRectangleOnOneTexture) {
  cards_test::TestEngine te;
  content::art::RegisterCardArt(*te.engine, 1080);
  // The rectangles and the texture are registered under one name and told apart by the type asked
  // for.
  auto shapes = te->resources().Get<std::vector<cards::CardShape>>(content::art::kCardAtlasName);
  auto tex = te->resources().Get<eng::Texture>(content::art::kCardAtlasName);
  ASSERT_TRUE(shapes && tex);
  ASSERT_TRUE(te->resources().Get<eng::Material>(content::art::kCardMaterialName));

  std::vector<std::string> want = {"Paper", "Back", "Back2", "A", "J", "Q", "K", "Heart", "Spade", "Diamond", "Club"};
  for (int r = 2; r <= 10; ++r) want.push_back(std::to_string(r));
  for (const char* s : {"H-", "S-", "D-", "C-"})
    for (const char* c : {"Jack", "Queen", "King"}) want.push_back(std::string(s) + c);
  // There are 11 + 9 + 12 = 32 ids. Equal counts, with each wanted id found exactly once below,
  // rule out both extras and duplicates.
  EXPECT_EQ(shapes->size(), want.size());
  for (const std::string& id : want) {
    SCOPED_TRACE(id);
    int found = 0;
    for (const auto& s : *shapes) found += s.Id == id;
    EXPECT_EQ(found, 1);
  }
  for (size_t i = 0; i < shapes->size(); ++i) {
    const cards::CardShape& a = (*shapes)[i];
    SCOPED_TRACE(a.Id);
    EXPECT_EQ(a.Image, tex);
    EXPECT_GE(a.Min.x, 0);
    EXPECT_GE(a.Min.y, 0);
    EXPECT_LE(a.Max.x, 1);
    EXPECT_LE(a.Max.y, 1);
    for (size_t j = i + 1; j < shapes->size(); ++j) {
      const cards::CardShape& b = (*shapes)[j];
      // Two rectangles are apart if one ends before the other begins on either axis. Sharing an
      // edge is allowed: x from 0 to 0.5 and x from 0.5 to 1 do not overlap.
      const bool apart = a.Max.x <= b.Min.x || b.Max.x <= a.Min.x || a.Max.y <= b.Min.y || b.Max.y <= a.Min.y;
      EXPECT_TRUE(apart) << b.Id;
    }
  }
  // The half pictures keep the inner face's proportions (2 by 1.5 units).
  for (const auto& s : *shapes)
    if (s.Id == "H-King") {
      // The corners are fractions of the texture, so they are scaled to pixels first; on a texture
      // that is not square the raw fractions would give the wrong ratio.
      const float w = (s.Max.x - s.Min.x) * tex->width(), h = (s.Max.y - s.Min.y) * tex->height();
      EXPECT_NEAR(w / h, 2.0f / 1.5f, 0.02f);
    }
}

TEST(CardGallery, BuildsEveryFaceAndBothBacksWithoutComplaint) {
  cards_test::TestEngine te;
  content::RegisterCardGalleryScene(*te.engine);
  eng::log::SetCapture(true);
  // Cleared before loading so that only lines from the load and the first frame are searched.
  eng::log::ClearCaptured();
  ASSERT_TRUE(te->LoadSceneNow("CardGallery"));
  te.Step();
  const std::string log = eng::log::Captured();
  eng::log::SetCapture(false);
  EXPECT_EQ(log.find("not valid"), std::string::npos) << log;
  EXPECT_EQ(log.find("not defined"), std::string::npos) << log;
  EXPECT_EQ(log.find("must be set"), std::string::npos) << log;

  auto cards = te->FindObjectsOfType<cards::Card>();
  // 52 faces and two backs.
  EXPECT_EQ(cards.size(), 54u);
  for (cards::Card* c : cards) {
    auto* r = c->gameObject()->GetComponent<eng::MeshRenderer>();
    ASSERT_TRUE(r);
    // One material for the whole card means that its paper, pips and pictures all draw from the
    // shared texture.
    EXPECT_EQ(r->materials.size(), 1u) << c->gameObject()->name();
  }
  EXPECT_NE(te->Find("Main Camera"), nullptr);
  EXPECT_NE(te->Find("H-K"), nullptr);
}

}  // namespace
