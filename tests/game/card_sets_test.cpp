// The card sets the card-set selection offers: each is a template the board can
// load, with a face for every card value, its own back and its own table.
#include <gtest/gtest.h>

#include <set>

#include "board_fixture.h"
#include "content/board/card_sets.h"
#include "engine/render/renderers.h"
#include "game/tripeaks_card_set.h"
#include "progress/level_manager.h"

namespace {

using board_test::BoardTest;

TEST(CardSets, EveryOfferedNameIsATemplateWithItsOwnFacesBackAndTable) {
  testing_support::TestEngine e(testing_support::WithContent());
  const std::vector<std::string> names = content::board::CardSetNames();
  // Fatal on a short list, so front() below is never called on an empty vector.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), game::TripeaksGame::kDefaultCardSetName);
  // Sets of raw pointers drop duplicates, so the sizes checked at the end match the name count
  // only if no two card sets share a texture: three names with one shared back would leave 2, not
  // 3.
  std::set<const eng::Texture*> backs, desks;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(e->HasTemplate(name));
    eng::GameObject* o = e->Instantiate(name, eng::Vec3{0, 0, 0}, eng::Quat::Identity());
    ASSERT_NE(o, nullptr);
    auto* set = o->GetComponent<game::TripeaksCardSet>();
    ASSERT_NE(set, nullptr);
    // One more slot than the 52 cards of a deck, and the loop below accepts no null in any of
    // them.
    ASSERT_EQ(set->cardTextures.size(), 53u);
    for (const eng::TexturePtr& t : set->cardTextures) EXPECT_NE(t, nullptr);
    ASSERT_NE(set->backTexture, nullptr);
    ASSERT_NE(set->deskBackgroundTexture, nullptr);
    backs.insert(set->backTexture.get());
    desks.insert(set->deskBackgroundTexture.get());
  }
  EXPECT_EQ(backs.size(), names.size());
  EXPECT_EQ(desks.size(), names.size());
}

TEST_F(BoardTest, APictureCardSetDrawsEveryCardFromItsPicturesWithItsBack) {
  // With this flag true the chosen name is ignored in favour of the default, so both statics are
  // set before the board loads.
  progress::LevelManager::hasSkippedRightToTheGameScreen = false;
  progress::LevelManager::cardSetName = "CardSetFourColour";
  LoadBoard(board_test::SmallLayout());
  EXPECT_TRUE(game()->useImage);
  ASSERT_NE(game()->cardSet.get(), nullptr);
  const eng::TexturePtr back = game()->cardSet->backTexture;
  for (auto& c : game()->cards) EXPECT_EQ(c->backTexture, back);
  // Looks past the card's own field to the material on its back plane, which is what gets drawn.
  EXPECT_EQ(stockTop()->gameObject()->FindChild("BackOfCardPlane")->GetComponent<eng::MeshRenderer>()
                ->material()->mainTexture,
            back);
}

TEST(CardSets, ABoardEnteredWithoutChoosingOrWithAnUnknownChoiceUsesTheDefault) {
  testing_support::TestEngine e;
  progress::LevelManager::hasSkippedRightToTheGameScreen = false;
  progress::LevelManager::cardSetName = "NoSuchSet";
  EXPECT_EQ(content::board::SelectedCardSet().name, game::TripeaksGame::kDefaultCardSetName);
  progress::LevelManager::cardSetName = "CardSetLargeIndex";
  EXPECT_EQ(content::board::SelectedCardSet().name, "CardSetLargeIndex");
  // The name still holds the valid CardSetLargeIndex, so getting the default here shows that the
  // flag outranks a good choice.
  progress::LevelManager::hasSkippedRightToTheGameScreen = true;
  EXPECT_EQ(content::board::SelectedCardSet().name, game::TripeaksGame::kDefaultCardSetName);
}

}  // namespace
