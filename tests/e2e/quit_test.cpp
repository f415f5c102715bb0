// The title's Quit ends the real executable there and then, with the choice the
// player made a moment before on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

TEST(Quit, TheTitlesQuitButtonEndsTheRunWithStatusZeroAndThePreferencesSaved) {
  e2e::TempDir dir;
  // The music switched off a few frames before Quit: well inside the second the
  // store waits before it writes a change by itself.
  e2e::WriteFile(dir / "quit.txt", "frames 5\nclick MusicToggle\nframes 2\nclick QuitButton\nframes 300\ndump " +
                                       (dir / "later.json").string() + "\n");
  auto r = e2e::Run("--scene TitleScene --script " + (dir / "quit.txt").string() + " --dump-state " +
                        (dir / "end.json").string(),
                    dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "later.json")) << "the run went on after Quit";
  // Where the script was left: the wait after the click (line 5), for whoever goes on.
  EXPECT_NE(r.output.find("the game ended at line 5 of the script"), std::string::npos) << r.output;
  const auto end = e2e::ReadJson(dir / "end.json");
  ASSERT_FALSE(end.is_discarded());
  EXPECT_EQ(end["scene"], "TitleScene");
  EXPECT_LT(end["frame"].get<int>(), 30);
  const auto prefs = e2e::ReadJson(dir / "prefs" / "prefs.json");
  ASSERT_FALSE(prefs.is_discarded()) << "no preference file";
  EXPECT_EQ(prefs["values"]["musicIsOn"]["v"], "false");
}

}  // namespace
