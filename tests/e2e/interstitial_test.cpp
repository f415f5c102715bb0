// Levels finished on a real board and left through the loading screen, with the
// house ad network: the pacing of the interstitial over a whole run of the
// executable. A winnable deal of the first board is won along its solver's line
// and left with Continue; a random deal is lost by drawing its whole stock and left
// with Restart or Quit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

// The deal the solver wins; frames of 0.1 s, so three minutes take 1800 frames.
constexpr const char* kWinnable = "--scene B1 --seed 777 --fixed-dt 0.1 --frames 0 ";
// A random deal whose last stock card fits none of the cards free at the start.
constexpr const char* kLosing = "--scene B1 --random-deal --seed 9 --fixed-dt 0.1 --frames 0 ";
// A card's flight lasts 2 s.
const std::string kAfterMove = "frames 25\n";

struct AdRun {
  e2e::TempDir dir;
  e2e::RunResult result;
  nlohmann::json dump(const std::string& name) const { return e2e::ReadJson(dir / name); }

  // Runs `script` with "@name" standing for a file of that name in the run's folder.
  void Play(const std::string& args, std::string script) {
    size_t at;
    while ((at = script.find('@')) != std::string::npos) {
      const size_t end = script.find_first_of(" \n", at);
      script.replace(at, end - at, (dir / script.substr(at + 1, end - at - 1)).string());
    }
    e2e::WriteFile(dir / "script.txt", script);
    result = e2e::Run(args + (" --script " + (dir / "script.txt").string()), dir);
  }
};

const nlohmann::json& Ads(const nlohmann::json& dump) { return dump["components"]["AdMobController"]; }
const nlohmann::json& Board(const nlohmann::json& dump) { return dump["components"]["TripeaksGame"]; }
double RealTime(const nlohmann::json& dump) { return dump["clocks"]["unscaledTime"]; }

// A first look at the deal (a first game: the tutorial comes up and is closed),
// giving the names of its cards; the next run deals the same.
nlohmann::json LookAtTheDeal(AdRun& r, const std::string& args) {
  r.Play(args, "frames 100\nkey Escape\nframes 2\ndump @look.json\nquit\n");
  EXPECT_EQ(r.result.status, 0) << r.result.output;
  nlohmann::json look = r.dump("look.json");
  EXPECT_EQ(Board(look)["state"], "GameStatePlaying");
  return look;
}

// Plays the deal to its end after `idleFrames` of waiting on the board.
std::string Win(const nlohmann::json& look, int idleFrames) {
  const auto line = Board(look)["usedSolverCardsArray"].get<std::vector<std::string>>();
  std::string s = "frames " + std::to_string(100 + idleFrames) + "\n";
  for (size_t i = 1; i < line.size(); ++i) s += "click " + line[i] + "\n" + kAfterMove;
  // The end-of-level dialog counts the bonus, then the total (2.5 s each).
  return s + "frames 60\n";
}

std::string Lose(const nlohmann::json& look, int idleFrames) {
  std::string s = "frames " + std::to_string(100 + idleFrames) + "\n";
  for (const auto& card : Board(look)["stock"]) s += "click " + card.get<std::string>() + "\n" + kAfterMove;
  return s + "frames 20\n";
}

TEST(Interstitial, ALevelWonThreeMinutesInShowsTheAdAfterTheWaitAndTheWorldsComeOnClose) {
  AdRun r;
  const nlohmann::json look = LookAtTheDeal(r, kWinnable);
  ASSERT_GT(Board(look)["usedSolverCardsArray"].size(), 28u);
  r.Play(kWinnable, Win(look, 900) +
                        "dump @end.json\n"
                        "click ContinueButton\n"
                        "frames 30\n"  // the loading screen's 2 s wait, then the ad
                        "dump @covered1.json\n"
                        "screenshot @inter.png\n"
                        "frames 60\n"  // the 5 s countdown runs out
                        "dump @covered2.json\n"
                        "key Return\n"
                        "frames 40\n"
                        "dump @after.json\n"
                        "click 1\n"
                        "frames 40\n"
                        "dump @cardset.json\n");
  ASSERT_EQ(r.result.status, 0) << r.result.output;
  const auto end = r.dump("end.json"), c1 = r.dump("covered1.json"), c2 = r.dump("covered2.json"),
             after = r.dump("after.json"), cardSet = r.dump("cardset.json");

  ASSERT_EQ(Board(end)["state"], "GameStateGameOverWin");
  ASSERT_TRUE(end["components"]["GameScreenController"]["endLevel"]["isCountingDone"]);
  ASSERT_GE(RealTime(end), 180);
  EXPECT_TRUE(Ads(end)["shows"].empty());

  // The ad covers the loading screen; no game frame runs under it.
  EXPECT_EQ(c1["scene"], "LoadingScene");
  EXPECT_EQ(c1["components"]["LoadingScreenController"]["nextSceneName"], "WorldSelectScene");
  ASSERT_TRUE(c1["components"].contains("platform::HouseAdCard")) << c1["components"].dump();
  EXPECT_EQ(c1["components"]["platform::HouseAdCard"]["format"], "interstitial");
  EXPECT_EQ(c1["frame"], c2["frame"]);
  EXPECT_TRUE(c2["components"]["platform::HouseAdCard"]["closable"]);
  ASSERT_EQ(Ads(c1)["shows"].size(), 1u);
  EXPECT_GE(Ads(c1)["shows"][0]["realTime"].get<double>(), RealTime(end) + 2);
  EXPECT_EQ(Ads(c1)["requests"][0]["extras"]["npa"], "1");

  // Closed: the world selection has taken over.
  EXPECT_EQ(after["scene"], "WorldSelectScene");
  EXPECT_FALSE(after["components"].contains("platform::HouseAdCard"));
  EXPECT_FALSE(Ads(after)["interstitial"]["isInterstitialOpen"]);
  // The ad stopped the board's tune; it plays again once the ad is over, on the
  // world selection and on the card sets, which have no tune of their own.
  EXPECT_EQ(end["components"]["MusicManager"]["playing"], "BoardMusic");
  EXPECT_EQ(c1["components"]["MusicManager"]["audioHasBegin"], false) << "silent under the ad";
  EXPECT_EQ(cardSet["scene"], "CardSetSelectScene");
  for (const nlohmann::json* d : {&after, &cardSet}) {
    EXPECT_EQ((*d)["components"]["MusicManager"]["audioHasBegin"], true) << (*d)["scene"];
    EXPECT_EQ((*d)["components"]["MusicManager"]["playing"], "BoardMusic") << (*d)["scene"];
  }
  e2e::Picture pic = e2e::ReadPng(r.dir / "inter.png");
  EXPECT_TRUE(pic.loaded);
  EXPECT_GT(pic.distinctColours, 20);
}

// Deals that end with no ad on the way out: each is played to its end, left by a
// button, and looked at once the next screen has come.
struct NoAdCase {
  const char* name;
  std::string args;
  std::string (*toTheEnd)(const nlohmann::json& look);
  const char* leave;   // the button that leaves the deal
  int settleFrames;    // then frames until the next screen is looked at
  const char* endState;
  double endFrom, endBefore;  // the real time at the deal's end is at least, and below (0: no bound)
  const char* sceneAfter;
  bool loadedAtEnd;    // an interstitial was there to show at the end ...
  bool loadedAfter;    // ... or still is on the next screen
  const char* logLine;  // written by the run; empty: none looked for
};

void PrintTo(const NoAdCase& c, std::ostream* os) { *os << c.name; }

class NoAd : public ::testing::TestWithParam<NoAdCase> {};

TEST_P(NoAd, TheNextScreenComesWithoutAnAd) {
  const NoAdCase& c = GetParam();
  AdRun r;
  const nlohmann::json look = LookAtTheDeal(r, c.args);
  r.Play(c.args, c.toTheEnd(look) + "dump @end.json\nclick " + c.leave + "\nframes " + std::to_string(c.settleFrames) +
                     "\ndump @after.json\n");
  ASSERT_EQ(r.result.status, 0) << r.result.output;
  const auto end = r.dump("end.json"), after = r.dump("after.json");
  ASSERT_EQ(Board(end)["state"], c.endState);
  if (c.endFrom > 0) {
    ASSERT_GE(RealTime(end), c.endFrom);
  }
  if (c.endBefore > 0) {
    ASSERT_LT(RealTime(end), c.endBefore);
  }
  if (c.loadedAtEnd) {
    EXPECT_TRUE(Ads(end)["interstitial"]["loaded"]) << "an ad was there to show";
  }
  EXPECT_EQ(after["scene"], c.sceneAfter);
  EXPECT_TRUE(Ads(after)["shows"].empty());
  if (c.loadedAfter) {
    EXPECT_TRUE(Ads(after)["interstitial"]["loaded"]);
  }
  if (*c.logLine) {
    EXPECT_NE(r.result.output.find(c.logLine), std::string::npos) << c.logLine;
  }
}

const std::string kFailing = std::string(kLosing) + "--ads fail ";

INSTANTIATE_TEST_SUITE_P(
    Interstitial, NoAd,
    ::testing::Values(
        // The win of the first test, three minutes in, but the window was minimised
        // and restored a minute into the deal: the interval before the next ad
        // starts again.
        NoAdCase{"NoneForALevelWonWithin186SecondsOfComingBackFromTheBackground", kWinnable,
                 [](const nlohmann::json& look) {
                   return "frames 600\nwindow minimized\nframes 30\nwindow restored\n" + Win(look, 300);
                 },
                 "ContinueButton", 60, "GameStateGameOverWin", 180, 0, "WorldSelectScene", true, false, ""},
        // The same board again, dealt afresh, with no ad in between though one was
        // loaded.
        NoAdCase{"NoneForALevelLostInTheFirst150Seconds", kLosing,
                 [](const nlohmann::json& look) { return Lose(look, 0); },
                 "GameplayGUI/LostLevelDialog/RestartButton", 40, "GameStateGameOverLost", 0, 150, "B1", false, true,
                 ""},
        NoAdCase{"AFailingNetworkDoesNotHoldTheLoadingScreen", kFailing,
                 [](const nlohmann::json& look) { return Lose(look, 1100); },
                 "GameplayGUI/LostLevelDialog/QuitButton", 60, "GameStateGameOverLost", 150, 0, "TitleScene", false,
                 false, "interstitial failed to load"}),
    [](const ::testing::TestParamInfo<NoAdCase>& info) { return std::string(info.param.name); });

}  // namespace
