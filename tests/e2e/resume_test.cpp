/*
 * Plays a deal across separate runs of the executable that share one temporary folder, so a later
 * run can only get the board back from what an earlier one stored there. Each test starts with a
 * run that makes no move: it stores the deal and dumps it, and a simulation built from that dump
 * names the cards to click next. Later runs use other seeds, follow a script written just before
 * them and leave dumps to compare. One test checks a quit and a new start, the other a replay from
 * the options dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "board_simulation.h"
#include "e2e_support.h"

namespace {

// The reference points into the dump passed in, so that dump must outlive it; a caller with a
// temporary dump has to copy the result.
const nlohmann::json& Board(const nlohmann::json& dump) { return dump["components"]["TripeaksGame"]; }

// What a player sees of a board and what undo needs, card by card.
nlohmann::json Settled(const nlohmann::json& board) {
  // One row of five values per card, kept in the dump's order, so a swap of two cards counts as a
  // difference. Position, clock and flags such as "resumed" stay out, as they may differ between
  // two runs of the same board.
  nlohmann::json cards = nlohmann::json::array();
  for (auto& c : board["cards"])
    cards.push_back({c["name"], c["value"], c["location"], c["faceUp"], c["free"]});
  return {{"cards", cards},           {"stock", board["stock"]},
          {"waste", board["waste"]},  {"history", board["history"]},
          {"score", board["score"]},  {"scoreMultiplier", board["scoreMultiplier"]},
          {"dealt", board["dealt"]}};
}

TEST(Resume, ThreeMovesQuitAndStartAgainGiveTheSameBoardScoreTimeAndUndoHistory) {
  e2e::TempDir dir;
  const std::string board = "--scene B1 --random-deal --fixed-dt 0.05 ";
  e2e::WriteFile(dir / "look.txt", "frames 20\ndump " + (dir / "d0.json").string() + "\nquit\n");
  auto r = e2e::Run(board + "--seed 11 --script " + (dir / "look.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json d0 = e2e::ReadJson(dir / "d0.json");
  ASSERT_EQ(Board(d0)["state"], "GameStatePlaying");
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs" / "deal-world1.json"));

  // Another seed from here on: whatever comes back, comes from the stored deal.
  e2e::Simulation sim = e2e::SimulationOf(Board(d0));
  std::string script = "frames 20\n";
  // The 45 frames make 2.25 s, enough for the 2 s flight of a card to end before the next click.
  // Next() also moves the simulation on, so its score can be compared with the game's after the
  // third move.
  for (int i = 0; i < 3; ++i) script += "click " + sim.Next() + "\nframes 45\n";
  script += "dump " + (dir / "before.json").string() + "\nquit\n";
  e2e::WriteFile(dir / "play.txt", script);
  r = e2e::Run(board + "--seed 99 --script " + (dir / "play.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json before = e2e::ReadJson(dir / "before.json");
  ASSERT_EQ(Board(before)["history"].size(), 3u);
  EXPECT_EQ(Board(before)["score"], sim.score);
  EXPECT_TRUE(Board(before)["resumed"]);  // the board of the first run, without a move

  // The dump comes before the undo, so one run gives both the restored board and the board with
  // one move taken back.
  e2e::WriteFile(dir / "again.txt", "frames 10\ndump " + (dir / "after.json").string() +
                                        "\nclick OptionsButton\nframes 10\nclick GameplayGUI/OptionsDialog/UndoButton\n"
                                        "frames 45\ndump " + (dir / "undone.json").string() + "\nquit\n");
  r = e2e::Run(board + "--seed 1234 --script " + (dir / "again.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json after = e2e::ReadJson(dir / "after.json");
  const nlohmann::json& b = Board(after);
  EXPECT_EQ(b["state"], "GameStatePlaying");
  EXPECT_TRUE(b["resumed"]);
  EXPECT_EQ(Settled(b), Settled(Board(before)));
  EXPECT_EQ(b["solverSteps"], 0);
  // The clock goes on from where it stood at the quit: 10 frames of 0.05 s later,
  // less the short settle before the board is laid out.
  const double stoppedAt = Board(before)["elapsedSeconds"];
  // Three moves of 2.25 s make 6.75 s. With more than 6 s on the clock, one that restarted from
  // zero would read at most about 0.5 s and fail the next check.
  EXPECT_GT(stoppedAt, 6.0);
  // Accepts from 0.01 s below the stored time to 0.61 s above it, which covers both no advance and
  // the full 0.5 s of ten frames.
  EXPECT_NEAR(double(b["elapsedSeconds"]), stoppedAt + 0.3, 0.31);
  const nlohmann::json* notice = e2e::FindObject(after["objects"], "DealResumedText");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE((*notice)["active"]);
  const nlohmann::json* score = e2e::FindObject(after["objects"], "ScoreStatText");
  ASSERT_NE(score, nullptr);
  // The label pads the score with zeros to five digits: 150 would read 00150.
  EXPECT_EQ((*score)["text"], fmt::format("{:05d}", int(b["score"])));

  // Undo takes back the last move made before the quit, as it would have then.
  const nlohmann::json undone = e2e::ReadJson(dir / "undone.json");
  const nlohmann::json& u = Board(undone);
  const std::string last = Board(before)["history"].back();
  EXPECT_EQ(u["history"].size(), 2u);
  for (auto& c : u["cards"])
    if (c["name"] == last) {
      EXPECT_NE(c["location"], "IN_SPARE_TRAY");
    }
  EXPECT_EQ(u["waste"].size(), Board(before)["waste"].size() - 1);
}

// The same cards again, as a new play: from the options dialog during a deal, for
// a random deal and for a winnable one (which the solver does not build again).
TEST(Replay, ReplayDealDealsTheSameCardsCardByCard) {
  struct Case {
    const char* name;
    std::string args;
    int settleFrames;
  };
  // The winnable deal gets 400 frames, 20 s of game time, to be ready, the random one 1 s. The
  // second run waits only 20 frames for either, since it takes up the stored deal.
  for (const Case& c : {Case{"random", "--random-deal", 20}, Case{"winnable", "", 400}}) {
    SCOPED_TRACE(c.name);
    e2e::TempDir dir;
    const std::string common = "--scene B1 --fixed-dt 0.05 " + c.args + " ";
    e2e::WriteFile(dir / "look.txt", "frames " + std::to_string(c.settleFrames) + "\ndump " +
                                         (dir / "d0.json").string() + "\nquit\n");
    auto r = e2e::Run(common + "--seed 31 --script " + (dir / "look.txt").string(), dir);
    ASSERT_EQ(r.status, 0) << r.output;
    // A copy, because the dump it is taken from is gone at the end of this statement. It shows the
    // deal before any move, which is what the replay has to match.
    const nlohmann::json first = Board(e2e::ReadJson(dir / "d0.json"));
    ASSERT_EQ(first["state"], "GameStatePlaying");
    e2e::Simulation sim = e2e::SimulationOf(first);
    const std::string move = sim.Next();

    e2e::WriteFile(dir / "replay.txt", "frames 20\nclick " + move +
                                           "\nframes 45\nclick OptionsButton\nframes 10\nclick "
                                           "GameplayGUI/OptionsDialog/ReplayButton\nframes 10\n"
                                           // The deal has a move: the game asks before leaving it.
                                           "click LeaveButton\nframes 200\ndump " +
                                           (dir / "d1.json").string() + "\nquit\n");
    r = e2e::Run(common + "--seed 77 --script " + (dir / "replay.txt").string(), dir);
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json second = Board(e2e::ReadJson(dir / "d1.json"));
    ASSERT_EQ(second["state"], "GameStatePlaying");
    EXPECT_TRUE(second["replayed"]);
    EXPECT_FALSE(second["resumed"]);
    EXPECT_EQ(second["score"], 0);
    EXPECT_EQ(second["history"].size(), 0u);
    EXPECT_EQ(second["solverSteps"], 0);
    EXPECT_EQ(second["dealKind"], first["dealKind"]);
    // Stops here on a shorter list, before the loop indexes 52 cards.
    ASSERT_EQ(second["cards"].size(), 52u);
    std::map<std::string, int> value1, value2;
    for (size_t i = 0; i < 52; ++i) {
      const auto& a = first["cards"][i];
      const auto& b = second["cards"][i];
      value1[a["name"]] = a["value"];
      value2[b["name"]] = b["value"];
      EXPECT_EQ(a["value"], b["value"]) << "card " << i;
      EXPECT_EQ(a["location"], b["location"]) << "card " << i;
      // Position and face are compared only for cards that lie in no tray.
      if (a["location"] == "IN_NO_TRAY") {
        EXPECT_EQ(a["position"], b["position"]) << "card " << i;
        EXPECT_EQ(a["faceUp"], b["faceUp"]) << "card " << i;
      }
    }
    // Stock and waste list names, so each is turned into values through the map of its own dump.
    // The order is kept, so the same cards in another order would fail.
    auto values = [](const nlohmann::json& names, std::map<std::string, int>& of) {
      std::vector<int> out;
      for (auto& n : names) out.push_back(of[n]);
      return out;
    };
    EXPECT_EQ(values(first["stock"], value1), values(second["stock"], value2));
    EXPECT_EQ(values(first["waste"], value1), values(second["waste"], value2));
  }
}

}  // namespace
