// The automation switches: --safe-area, --seed and --fixed-dt, and the script's
// commands that take numbers (resize, drag, tap, axis, sleep).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "app/game_app.h"
#include "app/script.h"

namespace {

TEST(SafeAreaSwitch, TakesFourWholePixelCountsAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Spaces, units, signs and a missing or extra count are all refused, and so is a count of 16385.
  for (const Case& c : {Case{"0,80,0,40", true}, Case{"10,0,10,0", true}, Case{"0,80,0", false},
                        Case{"0,80,0,40,5", false}, Case{"0,-1,0,0", false}, Case{"0,x,0,0", false},
                        Case{"0, 80,0,40", false}, Case{"0,80,0,40px", false}, Case{"0,16385,0,0", false},
                        Case{"", false}}) {
    app::AppOptions o;
    EXPECT_EQ(app::ParseSafeArea(c.text, o), c.ok) << c.text;
    if (!c.ok) {
      // A refused text must leave no part of itself behind: in "0,80,0,40px" the 80 is read before
      // the fault shows, and would turn up in this sum.
      EXPECT_EQ(o.safeTop + o.safeLeft + o.safeRight + o.safeBottom, 0) << c.text;
    }
  }
  app::AppOptions o;
  // Four different values, so that two swapped sides cannot pass unnoticed. The order is left,
  // top, right, bottom.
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
  // Both ends of the range are tried, 15 and 16385, along with a missing side, an extra one and
  // sides that are not whole positive numbers.
  for (const char* bad : {"resize 540", "resize 540 1260 1", "resize 15 800", "resize 800 16385", "resize a 800",
                          "resize 800.5 600", "resize -800 600"}) {
    app::ParsedScript p = app::ParseScript(bad, "s");
    EXPECT_FALSE(p.ok()) << bad;
    EXPECT_NE(p.error.find("usage: resize W H"), std::string::npos) << bad;
  }
}

TEST(KeyCommand, TakesKeysJoinedByPlusAndNamesTheOneItDoesNotKnow) {
  auto known = [](const std::string& k) { return k == "LeftControl" || k == "Z"; };
  // The caller supplies the test for known keys. The command keeps the whole chord as its
  // argument, and ChordKeys splits it at the plus signs.
  app::ParsedScript ok = app::ParseScript("key LeftControl+Z\nhold LeftControl+Z 3\n", "s", known);
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(app::ChordKeys(ok.commands[0].arg), (std::vector<std::string>{"LeftControl", "Z"}));
  EXPECT_EQ(app::ChordKeys("Z"), (std::vector<std::string>{"Z"}));
  // A trailing plus leaves an empty key name, which is reported as "" and not ignored. In
  // "Shift+Z" only the unknown half is named.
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
  // The event word must match exactly, capitals included, with nothing after it.
  for (const char* bad : {"window", "window minimised", "window restored now", "window Minimized"}) {
    app::ParsedScript p = app::ParseScript(bad, "s");
    EXPECT_FALSE(p.ok()) << bad;
    EXPECT_NE(p.error.find("usage: window minimized|restored|focus-lost|focus-gained"), std::string::npos) << bad;
  }
}

TEST(SeedAndFrameSwitches, TakeOnlyValuesThatFitWithoutWrapping) {
  // The largest 64-bit value is taken and the next one up is refused. "-1" must not wrap round to
  // that largest value, as strtoull would let it.
  for (auto [text, ok, want] : {std::tuple{"0", true, uint64_t{0}}, std::tuple{"18446744073709551615", true, ~uint64_t{0}},
                                std::tuple{"777", true, uint64_t{777}}, std::tuple{"-1", false, uint64_t{0}},
                                std::tuple{"18446744073709551616", false, uint64_t{0}}, std::tuple{"+5", false, uint64_t{0}},
                                std::tuple{"5x", false, uint64_t{0}}, std::tuple{"", false, uint64_t{0}}}) {
    // The 42 is there to survive: a refused text must leave the caller's seed as it was.
    uint64_t seed = 42;
    EXPECT_EQ(app::ParseSeed(text, seed), ok) << text;
    EXPECT_EQ(seed, ok ? want : 42u) << text;
  }
  // A frame lasts more than 0 and at most 1 second. NaN needs its own case because it compares
  // false with both bounds and can slip past a range check.
  for (auto [text, ok] : {std::pair{"0.05", true}, std::pair{"1", true}, std::pair{"0.0001", true}, std::pair{"nan", false},
                          std::pair{"inf", false}, std::pair{"-inf", false}, std::pair{"0", false}, std::pair{"1.5", false},
                          std::pair{"0.05s", false}}) {
    // 7 lies outside the accepted range, so finding it afterwards means nothing was written.
    double dt = 7;
    EXPECT_EQ(app::ParseFrameSeconds(text, dt), ok) << text;
    if (!ok) {
      EXPECT_EQ(dt, 7) << text;
    }
  }
}

TEST(ScriptNumbers, NonFiniteValuesAreRefusedWithTheirLine) {
  // Besides NaN and infinity, the list holds a point off the screen's 0 to 1 range, a negative
  // frame count and a drag without one. 1e39 is finite as a double but too large for a float.
  for (const char* bad : {"tap nan nan", "tap 0.5 inf", "sleep nan", "sleep inf", "axis Horizontal nan 3",
                          "axis Horizontal -nan 3", "drag 0 0 nan 1 5", "drag 0.1 0.1 0.9 0.9 -1", "drag 0 0 1.5 1 5",
                          "drag 0 0 1 1", "tap 1e39 0"}) {
    app::ParsedScript p = app::ParseScript(std::string("frames 1\n") + bad + "\n", "s.txt");
    EXPECT_FALSE(p.ok()) << bad;
    // Searching backwards from position 0 makes this a test that the error begins with the
    // script's name and line.
    EXPECT_EQ(p.error.rfind("s.txt:2:", 0), 0u) << bad << ": " << p.error;
  }
}

TEST(DragCommand, TakesTwoPointsAndTheFramesBetween) {
  // The second drag has equal ends and no frames between them, which is allowed; a count of -1 is
  // not.
  app::ParsedScript p = app::ParseScript("drag 0.1 0.2 0.9 0.8 12\ndrag 0.5 0.5 0.5 0.5 0\n", "s");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.commands.size(), 2u);
  const app::ScriptCommand& d = p.commands[0];
  EXPECT_EQ(d.kind, app::ScriptCommand::Kind::Drag);
  EXPECT_FLOAT_EQ(d.x, 0.1f);
  EXPECT_FLOAT_EQ(d.y, 0.2f);
  EXPECT_FLOAT_EQ(d.x2, 0.9f);
  EXPECT_FLOAT_EQ(d.y2, 0.8f);
  EXPECT_EQ(d.count, 12);
  EXPECT_EQ(p.commands[1].count, 0) << "a click at a point";
}

}  // namespace
