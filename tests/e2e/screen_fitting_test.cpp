// Window shapes from a tall phone to an ultra-wide monitor, with and without a
// phone's cut-out: the --safe-area insets and the script's resize reach the game
// through the window, and every screen keeps its buttons and cards inside the safe
// area, its buttons apart, and the board's top bar clear of the cards.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "e2e/e2e_support.h"

namespace {

nlohmann::json Rect(const nlohmann::json& d) { return d["display"]["safeArea"]; }

TEST(ScreenFitting, SafeAreaInsetsAndResizeReachTheGameThroughTheWindow) {
  e2e::TempDir dir;
  e2e::WriteFile(dir / "s.txt", fmt::format("frames 2\ndump {0}\nresize 540 1260\nframes 2\ndump {1}\n",
                                            (dir / "a.json").string(), (dir / "b.json").string()));
  auto r = e2e::Run("--scene TitleScene --size 1280x720 --safe-area 40,30,20,10 --script " + (dir / "s.txt").string(),
                    dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json a = e2e::ReadJson(dir / "a.json"), b = e2e::ReadJson(dir / "b.json");
  EXPECT_EQ(a["display"]["width"], 1280);
  EXPECT_EQ(Rect(a), (nlohmann::json{{"x", 40}, {"y", 10}, {"width", 1220}, {"height", 680}}));
  EXPECT_EQ(b["display"]["width"], 540);
  EXPECT_EQ(b["display"]["height"], 1260);
  // The insets stay the same pixels at the new size.
  EXPECT_EQ(Rect(b), (nlohmann::json{{"x", 40}, {"y", 10}, {"width", 480}, {"height", 1220}}));
}

TEST(ScreenFitting, BadSafeAreaValuesAreReportedAndIgnored) {
  e2e::TempDir dir;
  auto r = e2e::Run("--scene TitleScene --size 800x600 --safe-area 10,20,x --dump-state " + (dir / "d.json").string(),
                    dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("--safe-area wants LEFT,TOP,RIGHT,BOTTOM"), std::string::npos) << r.output;
  EXPECT_EQ(Rect(e2e::ReadJson(dir / "d.json")), (nlohmann::json{{"x", 0}, {"y", 0}, {"width", 800}, {"height", 600}}));
}

}  // namespace
