// A player with only a keyboard, and one with only a controller, from a fresh
// start: the consent question, the title, world 1, a card set, the board, and the
// pause menu of the fresh deal, where Restart and Quit are reached past the
// disabled undo. Every input goes through the window's event queue.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace {

struct Device {
  const char* name;
  std::string confirm, back, pause, down, up;
};

TEST(KeysOnly, FromAFreshStartToThePauseMenuOfTheFirstDeal) {
  const Device devices[] = {
      {"keyboard", "key Return", "key Escape", "key Escape", "key DownArrow", "key UpArrow"},
      // A, B and Start; the stick down and up.
      {"controller", "key JoystickButton0", "key JoystickButton1", "key JoystickButton7", "axis Vertical -1 3",
       "axis Vertical 1 3"},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.name);
    e2e::TempDir dir;
    const auto dump = [&](const std::string& n) { return "dump " + (dir / (n + ".json")).string() + "\n"; };
    std::string script = "frames 120\n" + dump("consent") + d.confirm + "\nframes 200\n" + dump("title") +
                         d.confirm + "\nframes 200\n" + dump("worlds") + d.confirm + "\nframes 200\n" +
                         dump("cardsets") + d.confirm + "\nframes 500\n" + dump("tutorial") + d.back +
                         "\nframes 30\n" + d.pause + "\nframes 30\n" + dump("paused");
    // Close, then past the disabled undo: table colour, sound, card speed, how to play,
    // statistics, new deal, replay deal, quit.
    for (int i = 0; i < 6; ++i) script += d.down + "\nframes 15\n";
    script += dump("restart") + "screenshot " + (dir / "restart.png").string() + "\n" + d.down + "\nframes 15\n" +
              dump("replay") + d.down + "\nframes 15\n" + dump("quit") + d.down + "\nframes 15\n" + dump("bottom");
    for (int i = 0; i < 9; ++i) script += d.up + "\nframes 15\n";
    script += dump("top") + "quit\n";
    e2e::WriteFile(dir / "script.txt", script);
    auto r = e2e::Run("--seed 7 --size 1280x720 --script " + (dir / "script.txt").string(), dir);
    ASSERT_EQ(r.status, 0) << r.output;

    struct Step {
      const char* dump;
      const char* scene;
      const char* focus;
      const char* dialog;  // nullptr: none
    } steps[] = {
        {"consent", "SplashScene", "YesButton", "GDPRDialogController"},
        {"title", "TitleScene", "PlayButton", nullptr},
        {"worlds", "WorldSelectScene", "1", nullptr},
        {"cardsets", "CardSetSelectScene", "CardSetSVG", nullptr},
        {"tutorial", "B1", "CloseButton", "TutorialDialog"},
        {"paused", "B1", "CloseButton", "OptionsDialog"},
        {"restart", "B1", "RestartButton", "OptionsDialog"},
        {"replay", "B1", "ReplayButton", "OptionsDialog"},
        {"quit", "B1", "QuitButton", "OptionsDialog"},
        {"bottom", "B1", "QuitButton", "OptionsDialog"},  // nothing below: it stays, in sight
        {"top", "B1", "CloseButton", "OptionsDialog"},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.dump);
      const auto j = e2e::ReadJson(dir / (std::string(s.dump) + ".json"));
      ASSERT_FALSE(j.is_discarded());
      EXPECT_EQ(j["scene"], std::string(s.scene));
      ASSERT_TRUE(j["focusedButton"].is_object());
      EXPECT_EQ(j["focusedButton"]["name"], std::string(s.focus));
      EXPECT_EQ(j["focusedButton"]["highlighted"], true) << "the focus does not show";
      if (s.dialog) EXPECT_EQ(j["visibleDialog"], std::string(s.dialog));
      else EXPECT_TRUE(j["visibleDialog"].is_null());
    }
    EXPECT_TRUE(e2e::ReadPng(dir / "restart.png").loaded);
  }
}

}  // namespace
