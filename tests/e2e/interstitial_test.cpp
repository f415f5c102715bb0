// A level left through the loading screen, with the house ad network: the pacing
// of the interstitial over a whole run of the executable.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

// Frames of 0.05 s: 3600 of them are three minutes on every clock.
constexpr const char* kArgs = "--scene AdsPreview --fixed-dt 0.05 --frames 0 ";

struct AdRun {
  e2e::TempDir dir;
  e2e::RunResult result;
  nlohmann::json dump(const std::string& name) const { return e2e::ReadJson(dir / name); }
};

// Waits `secondsBefore`, leaves as a finished level does (the ads screen's L key)
// and then follows the script `after`, with the paths written under the run's folder.
AdRun Leave(const std::string& ads, int framesBefore, const std::string& after) {
  AdRun r;
  std::string script = "frames " + std::to_string(framesBefore) + "\nkey L\n" + after;
  for (const char* name : {"covered1.json", "covered2.json", "after.json", "inter.png"}) {
    size_t at;
    while ((at = script.find("@" + std::string(name))) != std::string::npos)
      script.replace(at, std::string(name).size() + 1, (r.dir / name).string());
  }
  e2e::WriteFile(r.dir / "script.txt", script);
  r.result = e2e::Run(std::string(kArgs) + "--ads " + ads + " --script " + (r.dir / "script.txt").string(), r.dir);
  return r;
}

const nlohmann::json& Ads(const nlohmann::json& dump) { return dump["components"]["AdMobController"]; }

TEST(Interstitial, ThreeMinutesInTheAdFollowsTheWaitAndTheNextScreenComesOnClose) {
  AdRun r = Leave("house", 3600,
                  "frames 70\n"              // the loading screen's 2 s wait, then the ad
                  "dump @covered1.json\n"
                  "screenshot @inter.png\n"
                  "frames 110\n"             // the 5 s countdown runs out
                  "dump @covered2.json\n"
                  "key Return\n"
                  "frames 60\n"
                  "dump @after.json\n");
  ASSERT_EQ(r.result.status, 0) << r.result.output;
  auto c1 = r.dump("covered1.json"), c2 = r.dump("covered2.json"), after = r.dump("after.json");

  // The ad covers the loading screen; no game frame runs under it.
  EXPECT_EQ(c1["scene"], "LoadingScene");
  ASSERT_TRUE(c1["components"].contains("platform::HouseAdCard")) << c1["components"].dump();
  EXPECT_EQ(c1["components"]["platform::HouseAdCard"]["format"], "interstitial");
  EXPECT_EQ(c1["frame"], c2["frame"]);
  EXPECT_TRUE(c2["components"]["platform::HouseAdCard"]["closable"]);
  ASSERT_EQ(Ads(c1)["shows"].size(), 1u);
  // Shown after the loading screen's wait: at least 2 s after the level was left.
  EXPECT_GE(Ads(c1)["shows"][0]["realTime"].get<double>(), 180 + 2);
  EXPECT_EQ(Ads(c1)["requests"][0]["extras"]["npa"], "1");

  // Closed: the next screen has taken over.
  EXPECT_EQ(after["scene"], "Sandbox");
  EXPECT_FALSE(after["components"].contains("platform::HouseAdCard"));
  EXPECT_FALSE(Ads(after)["interstitial"]["isInterstitialOpen"]);
  e2e::Picture pic = e2e::ReadPng(r.dir / "inter.png");
  EXPECT_TRUE(pic.loaded);
  EXPECT_GT(pic.distinctColours, 20);
}

TEST(Interstitial, NoneInTheFirst150Seconds) {
  AdRun r = Leave("house", 200, "frames 120\ndump @after.json\n");
  ASSERT_EQ(r.result.status, 0) << r.result.output;
  auto after = r.dump("after.json");
  EXPECT_EQ(after["scene"], "Sandbox");
  EXPECT_TRUE(Ads(after)["shows"].empty());
  EXPECT_TRUE(Ads(after)["interstitial"]["loaded"]) << "one was loaded, and still not shown";
}

TEST(Interstitial, AFailingNetworkDoesNotHoldTheLoadingScreen) {
  AdRun r = Leave("fail", 3600, "frames 120\ndump @after.json\n");
  ASSERT_EQ(r.result.status, 0) << r.result.output;
  auto after = r.dump("after.json");
  EXPECT_EQ(after["scene"], "Sandbox");
  EXPECT_TRUE(Ads(after)["shows"].empty());
  EXPECT_NE(r.result.output.find("interstitial failed to load"), std::string::npos);
}

}  // namespace
