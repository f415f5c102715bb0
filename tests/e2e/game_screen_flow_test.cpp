// The game screen end to end, through the real executable: a winnable deal won by
// clicks, the end-of-level dialog counting to the total, the statistics read back
// from the preference file, a restart dealing a new board; and a lost deal
// reaching the lost-level dialog.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

const nlohmann::json& Screen(const nlohmann::json& dump) { return dump["components"]["GameScreenController"]; }
const nlohmann::json& Board(const nlohmann::json& dump) { return dump["components"]["TripeaksGame"]; }

std::map<std::string, int> Values(const nlohmann::json& board) {
  std::map<std::string, int> v;
  for (auto& c : board["cards"]) v[c["name"]] = c["value"];
  return v;
}

TEST(GameScreenFlow, AWonDealIsCountedStoredAndRestartedWithANewBoard) {
  e2e::TempDir dir;
  const std::string common = "--scene B1 --seed 777 --fixed-dt 0.05 ";
  e2e::WriteFile(dir / "look.txt", "frames 400\ndump " + (dir / "deal.json").string() + "\nquit\n");
  auto r = e2e::Run(common + "--script " + (dir / "look.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto look = e2e::ReadJson(dir / "deal.json");
  ASSERT_EQ(Board(look)["state"], "GameStatePlaying");
  // The first deal a player sees comes with the tutorial over it.
  EXPECT_EQ(Screen(look)["visibleDialog"], "TutorialDialog");
  EXPECT_EQ(Screen(look)["paused"], true);
  auto line = Board(look)["usedSolverCardsArray"].get<std::vector<std::string>>();
  ASSERT_GT(line.size(), 28u);

  // The same deal again (the tutorial has been seen); every move of the line
  // clicked and landed, then the counting watched and the board restarted.
  std::string script = "frames 400\n";
  for (size_t i = 1; i < line.size(); ++i) script += "click " + line[i] + "\nframes 45\n";
  script += "frames 60\ndump " + (dir / "mid.json").string() + "\n";
  script += "frames 60\ndump " + (dir / "done.json").string() + "\n";
  script += "click RestartButton\nframes 500\ndump " + (dir / "again.json").string() + "\nquit\n";
  e2e::WriteFile(dir / "play.txt", script);
  r = e2e::Run(common + "--script " + (dir / "play.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  const auto mid = e2e::ReadJson(dir / "mid.json");
  ASSERT_EQ(Board(mid)["state"], "GameStateGameOverWin");
  const int score = Board(mid)["score"], bonus = Board(mid)["bonusScore"];
  EXPECT_EQ(Screen(mid)["visibleDialog"], "EndLevelDialog");
  const auto& counting = Screen(mid)["endLevel"];
  EXPECT_EQ(counting["countingStage"], "COUNTING_FINAL_SCORE");
  EXPECT_EQ(counting["scoreNote"], "TOTAL SCORE");
  EXPECT_FALSE(counting["isCountingDone"]);
  EXPECT_EQ(counting["shownBestScore"], 0);  // no best before this win

  const auto done = e2e::ReadJson(dir / "done.json");
  EXPECT_TRUE(Screen(done)["endLevel"]["isCountingDone"]);
  EXPECT_EQ(Screen(done)["endLevel"]["shownScore"], score + bonus);
  EXPECT_EQ(Screen(done)["statistics"]["wins"], 1);
  EXPECT_EQ(Screen(done)["statistics"]["bestScore"], score + bonus);

  const auto prefs = e2e::ReadJson(dir / "prefs" / "prefs.json");
  ASSERT_FALSE(prefs.is_discarded());
  EXPECT_EQ(prefs["values"]["world1wins"]["v"], 1);
  EXPECT_EQ(prefs["values"]["world1"]["v"], score + bonus);

  const auto again = e2e::ReadJson(dir / "again.json");
  EXPECT_EQ(again["scene"], "B1");
  EXPECT_EQ(Board(again)["state"], "GameStatePlaying");
  EXPECT_EQ(Board(again)["score"], 0);
  EXPECT_EQ(Screen(again)["visibleDialog"], "");
  EXPECT_NE(Values(Board(again)), Values(Board(mid)));
}

TEST(GameScreenFlow, ALostDealReachesTheLostLevelDialog) {
  e2e::TempDir dir;
  // A random deal whose last stock card fits none of the cards free at the start:
  // drawing the whole stock without playing loses it.
  const std::string common = "--scene B1 --random-deal --seed 9 --fixed-dt 0.05 ";
  e2e::WriteFile(dir / "look.txt", "frames 20\nkey Escape\nframes 2\ndump " + (dir / "deal.json").string() + "\nquit\n");
  auto r = e2e::Run(common + "--script " + (dir / "look.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto look = e2e::ReadJson(dir / "deal.json");
  const auto stock = Board(look)["stock"].get<std::vector<std::string>>();
  ASSERT_FALSE(stock.empty());

  std::string script = "frames 20\n";
  for (const std::string& card : stock) script += "click " + card + "\nframes 45\n";
  script += "frames 60\ndump " + (dir / "end.json").string() + "\nscreenshot " + (dir / "lost.png").string() +
            "\nquit\n";
  e2e::WriteFile(dir / "play.txt", script);
  r = e2e::Run(common + "--script " + (dir / "play.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto end = e2e::ReadJson(dir / "end.json");
  ASSERT_EQ(Board(end)["state"], "GameStateGameOverLost");
  EXPECT_EQ(Screen(end)["visibleDialog"], "LostLevelDialog");
  EXPECT_EQ(Screen(end)["statistics"]["loses"], 1);
  EXPECT_TRUE(e2e::ReadPng(dir / "lost.png").loaded);
}

}  // namespace
