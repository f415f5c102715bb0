// The board around the rules: backgrounds, the state dump, the highlight, a whole
// hand-worked deal played through the pointer, and the platform switches on scene
// objects.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board_fixture.h"
#include "engine/core/random.h"
#include "engine/render/renderers.h"
#include "game/tripeaks_card_set.h"
#include "engine/services/device.h"
#include "layout/destroy_on_start.h"
#include "layout/platform_traits.h"
#include "layout/util.h"
#include "progress/level_manager.h"

using board_test::BoardTest;

namespace {

class BoardScreenTest : public BoardTest {
 protected:
  eng::Material& desk() { return *e->Find("DeskBackground")->GetComponent<eng::MeshRenderer>()->material(); }
};

TEST_F(BoardScreenTest, BackgroundsCycleFromOneAndWrapToZero) {
  LoadBoard(board_test::SmallLayout());
  game::TripeaksGame* g = game();
  ASSERT_EQ(g->backgroundTextures.size(), 3u);
  // The card set's own background while none is chosen.
  EXPECT_EQ(desk().mainTexture, g->cardSet->deskBackgroundTexture);
  struct Step {
    int stored;
    int shown;
  } steps[] = {{1, 1}, {2, 2}, {0, 0}, {1, 1}};
  for (const Step& s : steps) {
    g->CycleBackground();
    EXPECT_EQ(progress::LevelManager::GetCurrentBacgrkoundTextureIndex(), s.stored);
    EXPECT_EQ(desk().mainTexture, g->backgroundTextures[size_t(s.shown)]);
  }
  g->CycleBackground();
  g->CycleBackground();  // back on 0: always tiled 18 by 10
  ASSERT_EQ(desk().mainTexture, g->backgroundTextures[0]);
  EXPECT_EQ(desk().mainTextureScale, (eng::Vec2{18, 10}));
  g->CycleBackground();
  const float w = float(g->backgroundTextures[1]->width());
  EXPECT_EQ(desk().mainTextureScale, (eng::Vec2{1000 / w, 1000 / w}));
}

TEST_F(BoardScreenTest, NoStoredBackgroundAndNoCardSetBackgroundLeavesTheTableAsAuthored) {
  LoadBoard(board_test::SmallLayout());
  game::TripeaksGame* g = game();
  const eng::TexturePtr authored = desk().mainTexture;
  g->cardSet->deskBackgroundTexture = nullptr;
  g->SetBackground();
  EXPECT_EQ(desk().mainTexture, authored);
}

TEST_F(BoardScreenTest, ACardNameThatIsAlreadyTakenIsDrawnAgain) {
  LoadBoard(board_test::SmallLayout());
  // Whatever name the next draw gives, an object has it already.
  eng::Random::Seed(7);
  const std::string taken = "card" + std::to_string(eng::Random::RangeInclusive(0, 99999999));
  eng::Random::Seed(7);
  e->CreateObject(taken);
  eng::GameObject* o = e->Instantiate(content::board::kCardTemplate, eng::Vec3{0, -50, 0}, eng::Quat::Identity());
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->name(), taken);
  EXPECT_EQ(e->Find(o->name()), o);
}

TEST_F(BoardScreenTest, TheStateDumpListsCardsPilesAndHistory) {
  LoadBoard(board_test::SmallLayout());
  SetWasteRank(5);
  SetRank(tableau(1), 6);
  PlayAndLand(tableau(1));
  const nlohmann::json j = nlohmann::json::parse(game()->DumpState());
  EXPECT_EQ(j["state"], "GameStatePlaying");
  EXPECT_EQ(j["score"], 10);
  EXPECT_EQ(j["scoreMultiplier"], 2);
  ASSERT_EQ(j["cards"].size(), 52u);
  const auto& covered = j["cards"][0];
  EXPECT_EQ(covered["location"], "IN_NO_TRAY");
  EXPECT_EQ(covered["free"], false);
  EXPECT_EQ(covered["faceUp"], false);
  EXPECT_EQ(covered["coveredBy"].size(), 2u);
  EXPECT_EQ(covered["position"].size(), 3u);
  EXPECT_EQ(j["stock"].size(), 47u);
  EXPECT_EQ(j["stock"][0], stockTop()->gameObject()->name());
  ASSERT_EQ(j["waste"].size(), 2u);
  EXPECT_EQ(j["waste"][1], tableau(1)->gameObject()->name());
  EXPECT_EQ(j["history"], nlohmann::json::array({tableau(1)->gameObject()->name()}));
}

TEST_F(BoardScreenTest, HighlightsNeverShowOnceTouchIsUsed) {
  LoadBoard(board_test::SmallLayout());
  game::TripeaksCard* c = tableau(3);
  eng::GameObject* h = c->gameObject()->FindChild("Highlight");
  layout::Util::isTouchDetected = false;
  c->Highlight(true);
  EXPECT_TRUE(h->activeSelf());
  layout::Util::isTouchDetected = true;
  c->Highlight(true);
  EXPECT_FALSE(h->activeSelf());
  // An arrow key hands control back to the keyboard.
  e->input().QueueKey(eng::Key::RightArrow, true);
  e.Step();
  EXPECT_FALSE(layout::Util::isTouchDetected);
}

// A whole deal worked out by hand and played with the mouse: refused clicks, a
// play across the king-ace wrap, a draw that restarts the streak, and a win whose
// bonus counts the stock. Small board: card 0 lies under cards 1 and 2, card 3
// stands apart.
TEST_F(BoardScreenTest, AHandWorkedDealPlayedByClicksScoresEveryMoveAndWins) {
  progress::LevelManager::shouldDoRandomAlgorithm = true;  // a random deal earns the 200 bonus
  LoadBoard(board_test::SmallLayout());
  SetWasteRank(12);
  SetRank(tableau(0), 5);
  SetRank(tableau(1), 13);
  SetRank(tableau(2), 1);
  SetRank(tableau(3), 6);
  SetRank(stockTop(), 4);

  struct Move {
    int card;  // tableau card, or -1 for the top of the stock
    bool played;
    int score;  // after the card has landed
  } const moves[] = {
      {0, false, 0},    // covered
      {3, false, 0},    // a 6 on a queen
      {1, true, 10},    // king on queen
      {2, true, 30},    // ace on king, across the wrap; card 0 comes free
      {0, false, 30},   // a 5 on an ace
      {-1, true, 29},   // draw a 4: one point, and the streak starts again
      {0, true, 39},    // 5 on 4
      {3, true, 59},    // 6 on 5: the board is clear
  };
  for (const Move& m : moves) {
    game::TripeaksCard* c = m.card < 0 ? stockTop() : tableau(size_t(m.card));
    SCOPED_TRACE(m.card < 0 ? std::string("draw") : "card " + std::to_string(m.card));
    ASSERT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
    // A tableau card is clicked on its top part, which no other card covers.
    if (m.card < 0)
      Click(c);
    else
      ClickAt(c->transform().position() + eng::Vec3{0, 0.3f * content::board::kCardHeight, 0});
    StepSeconds(3.2);  // lands, and a card it uncovered has turned
    EXPECT_EQ(c->location == game::TripeaksCard::IN_SPARE_TRAY, m.played);
    EXPECT_EQ(game()->score, m.score);
  }
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGameOverWin);
  // 52 cards less 4 on the board and 1 dealt to the waste, less the one drawn.
  EXPECT_EQ(extra()->cards.size(), 46u);
  EXPECT_EQ(game()->GetBonusScore(), 460 + 200);
}

TEST(PlatformSwitches, ObjectsMeantForOtherPlatformsAreHidden) {
  struct Case {
    bool android, kindle;
    const char* model;
    bool shown;
  } cases[] = {{true, false, "Pixel", true},   {false, false, "Pixel", false}, {true, false, "Amazon KF", false},
               {true, true, "Amazon KF", true}, {false, true, "Pixel", true}};
  const std::string saved = eng::Device().model;
  for (const Case& c : cases) {
    board_test::TestEngine e;
    eng::Device().model = c.model;
    eng::GameObject* o = e->CreateObject("o");
    auto* p = o->AddComponent<layout::PlatformSpecific>();
    p->android = c.android;
    p->kindle = c.kindle;
    e.Step();
    EXPECT_EQ(o->activeSelf(), c.shown) << c.model << " android=" << c.android << " kindle=" << c.kindle;
    eng::GameObject* gone = e->CreateObject("gone");
    gone->AddComponent<layout::DestroyOnStart>();
    EXPECT_TRUE(gone->isDestroyed());
  }
  eng::Device().model = saved;
}

}  // namespace
