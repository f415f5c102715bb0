// The automation switches for window shapes: --safe-area and the script's resize.
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "app/script.h"

namespace {

TEST(SafeAreaSwitch, TakesFourWholePixelCountsAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
  };
  for (const Case& c : {Case{"0,80,0,40", true}, Case{"10,0,10,0", true}, Case{"0,80,0", false},
                        Case{"0,80,0,40,5", false}, Case{"0,-1,0,0", false}, Case{"0,x,0,0", false},
                        Case{"0, 80,0,40", false}, Case{"0,80,0,40px", false}, Case{"0,16385,0,0", false},
                        Case{"", false}}) {
    app::AppOptions o;
    EXPECT_EQ(app::ParseSafeArea(c.text, o), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(o.safeTop + o.safeLeft + o.safeRight + o.safeBottom, 0) << c.text;
    }
  }
  app::AppOptions o;
  ASSERT_TRUE(app::ParseSafeArea("1,2,3,4", o));
  EXPECT_EQ(o.safeLeft, 1);
  EXPECT_EQ(o.safeTop, 2);
  EXPECT_EQ(o.safeRight, 3);
  EXPECT_EQ(o.safeBottom, 4);
}

TEST(ResizeCommand, WantsTwoSidesOfSixteenPixelsOrMore) {
  app::ParsedScript ok = app::ParseScript("frames 2\nresize 540 1260\n", "s");
  ASSERT_TRUE(ok.ok()) << ok.error;
  ASSERT_EQ(ok.commands.size(), 2u);
  EXPECT_EQ(ok.commands[1].kind, app::ScriptCommand::Kind::Resize);
  EXPECT_EQ(ok.commands[1].x, 540);
  EXPECT_EQ(ok.commands[1].y, 1260);
  EXPECT_EQ(ok.commands[1].line, 2);
  for (const char* bad : {"resize 540", "resize 540 1260 1", "resize 15 800", "resize 800 16385", "resize a 800",
                          "resize 800.5 600", "resize -800 600"}) {
    app::ParsedScript p = app::ParseScript(bad, "s");
    EXPECT_FALSE(p.ok()) << bad;
    EXPECT_NE(p.error.find("usage: resize W H"), std::string::npos) << bad;
  }
}

TEST(KeyCommand, TakesKeysJoinedByPlusAndNamesTheOneItDoesNotKnow) {
  auto known = [](const std::string& k) { return k == "LeftControl" || k == "Z"; };
  app::ParsedScript ok = app::ParseScript("key LeftControl+Z\nhold LeftControl+Z 3\n", "s", known);
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(app::ChordKeys(ok.commands[0].arg), (std::vector<std::string>{"LeftControl", "Z"}));
  EXPECT_EQ(app::ChordKeys("Z"), (std::vector<std::string>{"Z"}));
  for (auto [bad, named] : {std::pair{"key LeftControl+Q", "\"Q\""}, std::pair{"key Z+", "\"\""},
                            std::pair{"hold Shift+Z 2", "\"Shift\""}}) {
    app::ParsedScript p = app::ParseScript(bad, "s", known);
    EXPECT_FALSE(p.ok()) << bad;
    EXPECT_NE(p.error.find(std::string("unknown key ") + named), std::string::npos) << bad << ": " << p.error;
  }
}

TEST(WindowCommand, TakesTheFourWindowEvents) {
  app::ParsedScript ok =
      app::ParseScript("window minimized\nwindow restored\nwindow focus-lost\nwindow focus-gained\n", "s");
  ASSERT_TRUE(ok.ok()) << ok.error;
  ASSERT_EQ(ok.commands.size(), 4u);
  EXPECT_EQ(ok.commands[0].kind, app::ScriptCommand::Kind::Window);
  EXPECT_EQ(ok.commands[3].arg, "focus-gained");
  for (const char* bad : {"window", "window minimised", "window restored now", "window Minimized"}) {
    app::ParsedScript p = app::ParseScript(bad, "s");
    EXPECT_FALSE(p.ok()) << bad;
    EXPECT_NE(p.error.find("usage: window minimized|restored|focus-lost|focus-gained"), std::string::npos) << bad;
  }
}

}  // namespace
