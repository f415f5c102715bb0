// The board's shortcuts played by keys and controller buttons through the real
// executable, one run per family: the hint, undo, drawing, a new deal (with its
// question), and Ctrl+Q.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "e2e_support.h"

namespace {

// A player who has seen the tutorial, so that it covers nothing.
void SeenTutorial(const e2e::TempDir& dir) {
  // Must run before e2e::Run, which is handed the same directory.
  std::filesystem::create_directories(dir / "prefs");
  e2e::WriteFile(dir / "prefs" / "prefs.json",
                 R"({"version": 1, "values": {"hasSeenTutorial": {"t": "i", "v": 1}}})");
}

// The TripeaksGame part of one dump. It needs a dump taken on a board, since a const lookup of a
// key that isn't there is undefined in nlohmann::json. The part is copied, so a Board may be built
// from a temporary dump.
struct Board {
  nlohmann::json j;
  explicit Board(const nlohmann::json& dump) : j(dump["components"]["TripeaksGame"]) {}
  // The pointer leads into j and lasts only as long as this Board; an unknown name gives nullptr.
  const nlohmann::json* Card(const std::string& name) const {
    for (auto& c : j["cards"])
      if (c["name"] == name) return &c;
    return nullptr;
  }
  // The waste's last entry is its top card. The waste must not be empty and its top must be listed
  // among the cards, as neither is checked here.
  int WasteRank() const { return (*Card(j["waste"].back()))["rank"]; }
  // The free tableau cards that fit the waste pile's top card.
  std::set<std::string> Playable() const {
    std::set<std::string> out;
    const int a = WasteRank();
    for (auto& c : j["cards"]) {
      const int b = c["rank"];
      // Ranks run from 1 to 13 and wrap round, one step either way: on a 5 go a 4 (4 % 13 + 1 ==
      // 5) and a 6 (5 % 13 + 1 == 6), on a 13 go a 12 and a 1 (13 % 13 + 1 == 1).
      if (c["location"] == "IN_NO_TRAY" && c["free"] && (a % 13 + 1 == b || b % 13 + 1 == a)) out.insert(c["name"]);
    }
    return out;
  }
  std::string Focus() const { return j["focus"]; }
};

nlohmann::json Dump(const e2e::TempDir& dir, const std::string& name) { return e2e::ReadJson(dir / (name + ".json")); }
// The script command whose file Dump reads after the run; both must be given the same name. The
// closing newline lets further commands be appended directly.
std::string DumpLine(const e2e::TempDir& dir, const std::string& name) {
  return "dump " + (dir / (name + ".json")).string() + "\n";
}

// The fixed seed lets dumps be compared with known moves, and at 0.05 s a frame the waits below
// are game time: 50 frames are 2.5 s. The trailing space separates whatever is appended.
const std::string kBoard = "--scene B1 --seed 4242 --fixed-dt 0.05 --ads none ";
// The solver's frames behind the loader, and the first waste card turning up.
const std::string kUntilPlaying = "frames 400\n";

TEST(Shortcuts, HOrAControllersYMovesTheFocusFromTheStockToAPlayableCard) {
  e2e::TempDir dir;
  SeenTutorial(dir);
  // Down from the bottom row puts the focus on the stock below; each hint starts there.
  std::string script = kUntilPlaying + "key DownArrow\nframes 6\n" + DumpLine(dir, "before1") + "key H\nframes 2\n" +
                       DumpLine(dir, "hint1") + "frames 40\nkey DownArrow\nframes 6\n" + DumpLine(dir, "before2") +
                       "key JoystickButton3\nframes 2\n" + DumpLine(dir, "hint2") + "quit\n";
  e2e::WriteFile(dir / "s.txt", script);
  auto r = e2e::Run(kBoard + "--script " + (dir / "s.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // Each pair holds the dumps just before and just after one hint, first by key, then by
  // controller.
  for (auto [before, after] : {std::pair{"before1", "hint1"}, std::pair{"before2", "hint2"}}) {
    const Board b(Dump(dir, before)), a(Dump(dir, after));
    ASSERT_EQ(a.j["state"], "GameStatePlaying");
    // Stock entry 0 is the next card to be drawn. Starting from there, a focus found on a tableau
    // card afterwards must have been moved by the hint.
    EXPECT_EQ(b.Focus(), b.j["stock"][0]) << before;
    // Taken from the earlier dump, the position the hint had to judge.
    const std::set<std::string> playable = b.Playable();
    if (playable.empty())
      EXPECT_EQ(a.Focus(), a.j["stock"][0]) << after << ": nothing fits, the hint is the stock";
    else
      EXPECT_TRUE(playable.count(a.Focus())) << after << ": the focus " << a.Focus() << " is not a playable card";
    EXPECT_EQ(a.j["waste"], b.j["waste"]) << "a hint plays nothing";
  }
  // Without a playable card the loop would only have checked the fallback to the stock, so the
  // seed must deal at least one.
  EXPECT_FALSE(Board(Dump(dir, "before1")).Playable().empty()) << "the deal offers no play to hint at";
}

// Makes one move and takes it back, three times over: a play undone by Backspace, then two draws
// undone by Ctrl+Z and by the controller. Every undo returns to the dealt position, so all three
// dumps are compared with the same first one.
TEST(Shortcuts, BackspaceCtrlZAndAControllersXTakeBackMovesAtTheUndoButtonsPrice) {
  e2e::TempDir dir;
  SeenTutorial(dir);
  // The undo button's zoom, then 1.35 s of travel back: 40 frames.
  std::string script = kUntilPlaying + DumpLine(dir, "deal") + "key H\nframes 2\nkey Return\nframes 50\n" +
                       DumpLine(dir, "played") + "key Backspace\nframes 40\n" + DumpLine(dir, "undo1") +
                       "key Space\nframes 50\nkey LeftControl+Z\nframes 40\n" + DumpLine(dir, "undo2") +
                       "key Space\nframes 50\nkey JoystickButton2\nframes 40\n" + DumpLine(dir, "undo3") + "quit\n";
  e2e::WriteFile(dir / "s.txt", script);
  auto r = e2e::Run(kBoard + "--script " + (dir / "s.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const Board deal(Dump(dir, "deal")), played(Dump(dir, "played"));
  ASSERT_FALSE(deal.Playable().empty()) << "the deal offers no play to take back";
  // Asserted because the expected scores below all start from these 10 points.
  ASSERT_EQ(played.j["score"], 10) << "the hinted card, played with Return, lands for 10";
  // A play worth 10 costs 12 to take back; a draw's point is not returned.
  const int expected[] = {10 - 12, 10 - 12 - 1, 10 - 12 - 2};
  // Steps through expected in the order of the names: -2 after the undone play, then -3 and -4, as
  // each drawn and returned card still costs its point.
  int i = 0;
  for (const char* name : {"undo1", "undo2", "undo3"}) {
    const Board b(Dump(dir, name));
    EXPECT_EQ(b.j["waste"], deal.j["waste"]) << name;
    EXPECT_EQ(b.j["stock"], deal.j["stock"]) << name;
    EXPECT_EQ(b.j["score"], expected[i++]) << name;
    // Each move was undone before the next was made, so nothing is left to take back.
    EXPECT_TRUE(b.j["history"].empty()) << name;
  }
}

TEST(Shortcuts, SpaceAndDDrawTheStocksTopCardsAndLeaveTheFocusOnTheStock) {
  e2e::TempDir dir;
  SeenTutorial(dir);
  std::string script =
      kUntilPlaying + DumpLine(dir, "deal") + "key Space\nframes 50\nkey D\nframes 50\n" + DumpLine(dir, "drawn") + "quit\n";
  e2e::WriteFile(dir / "s.txt", script);
  auto r = e2e::Run(kBoard + "--script " + (dir / "s.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const Board deal(Dump(dir, "deal")), drawn(Dump(dir, "drawn"));
  // One card turned up by the deal and two drawn. It is asserted because entries 1 and 2 are read
  // next.
  ASSERT_EQ(drawn.j["waste"].size(), 3u);
  // The draws come off the front of the stock and go on the end of the waste, in order.
  EXPECT_EQ(drawn.j["waste"][1], deal.j["stock"][0]);
  EXPECT_EQ(drawn.j["waste"][2], deal.j["stock"][1]);
  EXPECT_EQ(drawn.j["stock"].size(), deal.j["stock"].size() - 2);
  // Each draw costs one point.
  EXPECT_EQ(drawn.j["score"], -2);
  EXPECT_EQ(drawn.Focus(), drawn.j["stock"][0]) << "D leans on the focus's axis too, yet the focus stays on the stock";
}

// One long run whose steps build on each other: a new deal unasked, a draw so that the next N has
// something to ask about, the question refused by Escape, controller and click, and at last
// accepted. A changed key or wait shifts every dump after it.
TEST(Shortcuts, NAsksLeaveThisDealWhenTheDealHasMovesAndKeysControllerAndMouseAnswer) {
  e2e::TempDir dir;
  SeenTutorial(dir);
  std::string script =
      kUntilPlaying + "key N\nframes 3\n" + DumpLine(dir, "fresh") +
      // The first deal had no moves, so N went straight to a new one.
      "frames 400\nkey Space\nframes 50\nkey N\nframes 3\n" + DumpLine(dir, "asked") +
      "frames 20\n" + DumpLine(dir, "stillAsked") + "key Escape\nframes 3\n" + DumpLine(dir, "stayedByEscape") +
      "key N\nframes 3\nkey JoystickButton1\nframes 3\n" + DumpLine(dir, "stayedByB") +
      // The options dialog asks too, and a click answers.
      "key Escape\nframes 3\nclick GameplayGUI/OptionsDialog/RestartButton\nframes 20\n" + DumpLine(dir, "restartAsked") +
      "click StayButton\nframes 20\n" + DumpLine(dir, "backToOptions") + "key Escape\nframes 3\n" +
      // Left to LEAVE (after the click the first arrow only shows the focus again),
      // and a controller's A.
      "key N\nframes 3\nkey LeftArrow\nframes 3\nkey LeftArrow\nframes 3\nkey JoystickButton0\nframes 6\n" + DumpLine(dir, "left") + "quit\n";
  e2e::WriteFile(dir / "s.txt", script);
  auto r = e2e::Run(kBoard + "--script " + (dir / "s.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  // A new deal goes through the loader, so three frames after N the run is there and no longer on
  // the board.
  EXPECT_EQ(Dump(dir, "fresh")["scene"], "LoadingScene") << "a deal without moves is left unasked";
  // The question as N opened it, the same one 20 frames later, and the one reached from the
  // options dialog.
  for (const char* name : {"asked", "stillAsked", "restartAsked"}) {
    const auto d = Dump(dir, name);
    EXPECT_EQ(d["scene"], "B1") << name;
    EXPECT_EQ(d["visibleDialog"], "LeaveDealDialog") << name;
    EXPECT_EQ(d["timeScale"], 0) << name << ": the deal stands still while the question is open";
  }
  EXPECT_EQ(Dump(dir, "asked")["focusedButton"]["name"], "StayButton") << "staying is the answer the focus offers";
  for (const char* name : {"stayedByEscape", "stayedByB"}) {
    const auto d = Dump(dir, name);
    EXPECT_EQ(d["scene"], "B1") << name;
    EXPECT_TRUE(d["visibleDialog"].is_null()) << name;
    EXPECT_EQ(d["timeScale"], 1) << name;
    // The card turned up by the deal and the one drawn with Space: refusing the question neither
    // redeals nor takes the draw back.
    EXPECT_EQ(d["components"]["TripeaksGame"]["waste"].size(), 2u) << name << ": the deal goes on as it was";
  }
  EXPECT_EQ(Dump(dir, "backToOptions")["visibleDialog"], "OptionsDialog") << "a no brings the pause menu back";
  EXPECT_EQ(Dump(dir, "left")["scene"], "LoadingScene");
}

TEST(Shortcuts, CtrlQLeavesTheGameFromAnyScreen) {
  // Every scene needs a run of its own since Ctrl+Q ends it, and a fresh directory so that no dump
  // from an earlier scene is found.
  for (const char* scene : {"TitleScene", "HelpScene", "B1"}) {
    e2e::TempDir dir;
    SeenTutorial(dir);
    e2e::WriteFile(dir / "s.txt", "frames 30\nkey Q\nframes 3\nkey LeftControl+Q\nframes 30\n" +
                                      DumpLine(dir, "afterQuit") + "quit\n");
    auto r = e2e::Run(std::string("--scene ") + scene + " --ads none --script " + (dir / "s.txt").string(), dir);
    EXPECT_EQ(r.status, 0) << scene << ": " << r.output;
    // The exit status alone proves little, as the script's own quit also ends the run. The dump
    // stands between Ctrl+Q and that quit, so its absence shows which of them ended it.
    EXPECT_FALSE(std::filesystem::exists(dir / "afterQuit.json")) << scene << ": the run went on after Ctrl+Q";
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs" / "prefs.json")) << scene;
  }
}

}  // namespace
