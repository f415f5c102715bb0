/*
 * Drives the game through e2e::Run on the Sandbox scene and judges it by what it leaves behind:
 * exit status, printed output, JSON dumps and PNG screenshots. One test scripts a good run and
 * reads its files back; the other feeds in bad arguments and scripts and expects a failing exit
 * with a telling message. Each test keeps its files in its own TempDir, and a script must be
 * written before the run that names it.
 */
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

TEST(Sandbox, ScriptedRunDumpsStateAndDrawsTheScene) {
  e2e::TempDir dir;
  e2e::WriteFile(dir / "run.txt",
                 "# let the card turn a while, look, then quit\n"
                 "frames 45\n"
                 "dump " + (dir / "mid.json").string() + "\n"
                 "screenshot " + (dir / "mid.png").string() + "\n"
                 "frames 15\n"
                 "quit\n");
  auto r = e2e::Run("--scene Sandbox --size 640x360 --script " + (dir / "run.txt").string() + " --dump-state " +
                        (dir / "end.json").string() + " --screenshot " + (dir / "end.png").string(),
                    dir);
  ASSERT_EQ(r.status, 0) << r.output;

  auto mid = e2e::ReadJson(dir / "mid.json");
  ASSERT_FALSE(mid.is_discarded());
  EXPECT_EQ(mid["scene"], "Sandbox");
  EXPECT_EQ(mid["frame"], 45);
  // 45 frames at 60 a second put the clock at 0.75 s.
  EXPECT_NEAR(mid["clocks"]["time"].get<double>(), 45.0 / 60.0, 1e-6);
  auto end = e2e::ReadJson(dir / "end.json");
  // The script's 45 and 15 frames add up, so the closing dump stands at frame 60.
  EXPECT_EQ(end["frame"], 60);
  const nlohmann::json* card = e2e::FindObject(end["objects"], "SpinningCard");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE((*card)["active"].get<bool>());
  EXPECT_NE(e2e::FindObject(end["objects"], "Slider"), nullptr);

  for (const char* shot : {"mid.png", "end.png"}) {
    e2e::Picture p = e2e::ReadPng(dir / shot);
    ASSERT_TRUE(p.loaded) << shot;
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 360);
    EXPECT_GT(p.distinctColours, 8) << shot << " looks blank";
  }
}

TEST(Sandbox, BadInputGivesAClearMessageAndAFailingExit) {
  e2e::TempDir dir;
  struct Case {
    std::string args;
    std::string script;
    // Only a fragment of the message, so the wording around it may change; ":2:" pins the script
    // line at fault, here "jump 3".
    std::string expect;
  } cases[] = {
      {"--scene NoSuchScreen", "", "unknown scene"},
      {"--scene Sandbox", "frames 2\njump 3\n", ":2: unknown command"},
      {"--scene Sandbox", "key NotAKey\n", "unknown key"},
      {"--scene Sandbox", "click NobodyHere\n", "no active object named"},
      {"--scene Sandbox", "frames 1\nscreenshot /nonexistent-dir/x.png\n", "cannot write the screenshot"},
      {"--scene Sandbox --dump-state /nonexistent-dir/x.json", "", "cannot write"},
      {"--scene Sandbox --size 12x9000000", "", "--size wants WxH"},
  };
  for (const Case& c : cases) {
    std::string args = c.args;
    // Cases without a script test the command line alone.
    if (!c.script.empty()) {
      e2e::WriteFile(dir / "bad.txt", c.script);
      args += " --script " + (dir / "bad.txt").string();
    }
    auto r = e2e::Run(args, dir);
    EXPECT_NE(r.status, 0) << c.args << " / " << c.script;
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args << " / " << c.script << "\n" << r.output;
  }
}

}  // namespace
