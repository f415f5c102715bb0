// The card speed switch: a winnable deal clicked through at the fast pace ends
// with the score it has at the normal pace, in a third of the time; a press
// during the end-of-level count-up skips to the totals the full count reaches;
// the choice is stored.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

void SeenTutorial(const e2e::TempDir& dir) {
  std::filesystem::create_directories(dir / "prefs");
  e2e::WriteFile(dir / "prefs" / "prefs.json",
                 R"({"version": 1, "values": {"hasSeenTutorial": {"t": "i", "v": 1}}})");
}

std::string DumpLine(const e2e::TempDir& dir, const std::string& name) {
  return "dump " + (dir / (name + ".json")).string() + "\n";
}

TEST(CardPace, AFastDealIsWonWithTheNormalScoreAndASkippedCountUpEndsAtTheSameTotals) {
  const std::string common = "--scene B1 --seed 4242 --fixed-dt 0.05 --ads none ";
  e2e::TempDir look;
  SeenTutorial(look);
  e2e::WriteFile(look / "s.txt", "frames 400\n" + DumpLine(look, "deal") + "quit\n");
  auto r = e2e::Run(common + "--script " + (look / "s.txt").string(), look);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto deal = e2e::ReadJson(look / "deal.json")["components"]["TripeaksGame"];
  ASSERT_EQ(deal["state"], "GameStatePlaying");
  const auto line = deal["usedSolverCardsArray"].get<std::vector<std::string>>();
  ASSERT_GT(line.size(), 28u);

  // The same line clicked at each pace, each move once its card has landed: 2 s
  // at the normal pace (45 frames of 0.05 s), a third of that when fast (15).
  auto clicks = [&](int framesPerMove) {
    std::string s;
    for (size_t i = 1; i < line.size(); ++i) s += "click " + line[i] + "\nframes " + std::to_string(framesPerMove) + "\n";
    return s;
  };
  e2e::TempDir normal;
  SeenTutorial(normal);
  // The count-up runs its 5 seconds.
  e2e::WriteFile(normal / "s.txt", "frames 400\n" + clicks(45) + "frames 20\n" + DumpLine(normal, "won") +
                                       "frames 120\n" + DumpLine(normal, "counted") + "quit\n");
  r = e2e::Run(common + "--script " + (normal / "s.txt").string(), normal);
  ASSERT_EQ(r.status, 0) << r.output;

  e2e::TempDir fast;
  SeenTutorial(fast);
  // The pace is switched in the pause menu; a tap skips the count-up, and the run
  // ends with Ctrl+Q, which keeps the choice.
  e2e::WriteFile(fast / "s.txt", "frames 400\nkey Escape\nframes 3\nclick FastCardsButton\nframes 5\n" +
                                     DumpLine(fast, "switched") + "key Escape\nframes 3\n" + clicks(15) + "frames 20\n" +
                                     DumpLine(fast, "won") + "tap 0.5 0.5\nframes 2\n" + DumpLine(fast, "skipped") +
                                     "frames 30\n" + DumpLine(fast, "afterSkip") + "key LeftControl+Q\nframes 5\nquit\n");
  r = e2e::Run(common + "--script " + (fast / "s.txt").string(), fast);
  ASSERT_EQ(r.status, 0) << r.output;

  const auto switched = e2e::ReadJson(fast / "switched.json");
  EXPECT_EQ(switched["visibleDialog"], "OptionsDialog") << "the switch leaves the pause menu open";
  EXPECT_TRUE(e2e::FindObject(switched["objects"], "NormalCardsButton")->value("active", false));
  EXPECT_FALSE(e2e::FindObject(switched["objects"], "FastCardsButton")->value("active", true));

  const auto normalWon = e2e::ReadJson(normal / "won.json"), fastWon = e2e::ReadJson(fast / "won.json");
  const auto& nb = normalWon["components"]["TripeaksGame"];
  const auto& fb = fastWon["components"]["TripeaksGame"];
  ASSERT_EQ(nb["state"], "GameStateGameOverWin");
  ASSERT_EQ(fb["state"], "GameStateGameOverWin");
  EXPECT_EQ(fb["score"], nb["score"]);
  EXPECT_EQ(fb["stock"].size(), nb["stock"].size());

  // The clock stops at the win: the deal time of each run, less the time the deal
  // lay waiting for the first click (the same in both).
  auto seconds = [](const nlohmann::json& dump) {
    const std::string mmss = dump["components"]["GameScreenController"]["topBar"]["time"];
    return std::stoi(mmss.substr(0, 2)) * 60 + std::stoi(mmss.substr(3));
  };
  const int waiting = seconds(e2e::ReadJson(look / "deal.json"));
  const int normalTime = seconds(normalWon) - waiting, fastTime = seconds(fastWon) - waiting;
  std::cout << "deal time from the first click: normal pace " << normalTime << " s, fast pace " << fastTime << " s\n";
  EXPECT_LT(fastTime * 2, normalTime) << "the fast deal takes well under half the time";

  // The full count and the skipped one end at the same totals.
  const auto counted = e2e::ReadJson(normal / "counted.json")["components"]["GameScreenController"];
  const auto skipped = e2e::ReadJson(fast / "skipped.json")["components"]["GameScreenController"];
  const auto counting = fastWon["components"]["GameScreenController"]["endLevel"];
  EXPECT_FALSE(counting["isCountingDone"]) << "the tap came while the count ran";
  for (const auto* end : {&counted, &skipped}) {
    const auto& e = (*end)["endLevel"];
    EXPECT_TRUE(e["isCountingDone"]);
    EXPECT_EQ(e["countingStage"], "COUNTING_FINAL_SCORE");
    EXPECT_EQ(e["scoreNote"], "TOTAL SCORE");
    EXPECT_EQ(e["shownScore"], nb["score"].get<int>() + e["bonusScore"].get<int>());
  }
  EXPECT_EQ(skipped["endLevel"]["shownScore"], counted["endLevel"]["shownScore"]);
  EXPECT_EQ(skipped["statistics"], counted["statistics"]);
  const auto afterSkip = e2e::ReadJson(fast / "afterSkip.json");
  EXPECT_EQ(afterSkip["scene"], "B1") << "the skipping tap pressed no button";
  EXPECT_EQ(afterSkip["focusedButton"]["name"], "ContinueButton");

  std::ifstream prefs(fast / "prefs" / "prefs.json");
  const auto stored = nlohmann::json::parse(prefs, nullptr, false);
  EXPECT_EQ(stored["values"]["cardSpeed"]["v"], "fast");
}

}  // namespace
