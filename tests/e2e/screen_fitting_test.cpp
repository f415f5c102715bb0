// Window shapes from a tall phone to an ultra-wide monitor, with and without a
// phone's cut-out: the --safe-area insets and the script's resize reach the game
// through the window, and every screen keeps its buttons and cards inside the safe
// area, its buttons apart, and the board's top bar clear of the cards.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

// Every board is checked; at 20 frames a second its deal needs this many frames
// to lie still.
constexpr int kBoards = 40;
constexpr int kBoardFrames = 8;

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

// ---- every screen at every shape ----

struct Shape {
  const char* name;
  int width, height;
  const char* safeArea;  // nullptr: the whole window is safe
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Inside(const Box& o, double slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  bool Overlaps(const Box& o, double slack) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
  }
};

Box BoxOf(const nlohmann::json& r) {
  const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
  return {x, y, x + w, y + h};
}

bool Has(const nlohmann::json& n, const char* component) {
  if (!n.contains("components")) return false;
  for (auto& c : n["components"])
    if (c == component) return true;
  return false;
}

// Calls fn for every active object below `nodes`, depth first.
template <typename F>
void ForEachActive(const nlohmann::json& nodes, F&& fn) {
  for (auto& n : nodes) {
    if (!n.value("active", false)) continue;
    fn(n);
    if (n.contains("children")) ForEachActive(n["children"], fn);
  }
}

// What a player sees and can press on one screen, read from its dump.
void CheckScreen(const nlohmann::json& d, const std::string& screen) {
  SCOPED_TRACE(screen);
  ASSERT_TRUE(d.is_object()) << "no dump";
  const Box safe = BoxOf(d["display"]["safeArea"]);
  // Under a dialog, only the dialog's buttons can be pressed.
  const nlohmann::json* scope = &d["objects"];
  nlohmann::json dialogOnly = nlohmann::json::array();
  if (d["visibleDialog"].is_string()) {
    const nlohmann::json* dialog = e2e::FindObject(d["objects"], d["visibleDialog"]);
    ASSERT_NE(dialog, nullptr);
    dialogOnly.push_back(*dialog);
    scope = &dialogOnly;
  }
  std::vector<std::pair<std::string, Box>> buttons;
  ForEachActive(*scope, [&](const nlohmann::json& n) {
    if (!n.contains("button") || n["button"]["rect"].is_null()) return;
    const std::string name = n["name"];
    const Box b = BoxOf(n["button"]["rect"]);
    EXPECT_FALSE(n["button"]["clipped"].get<bool>()) << name << " runs off the screen";
    EXPECT_TRUE(b.Inside(safe, 1)) << name << " leaves the safe area: " << n["button"]["rect"].dump();
    buttons.emplace_back(name, b);
  });
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(buttons[i].second.Overlaps(buttons[j].second, 1))
          << buttons[i].first << " overlaps " << buttons[j].first;

  const nlohmann::json* bar = e2e::FindObject(d["objects"], "TopBarBackground");
  // A tableau card that no camera shows at all has no rectangle: it must have one.
  std::set<std::string> tableau;
  if (d["components"].contains("TripeaksGame"))
    for (auto& c : d["components"]["TripeaksGame"]["cards"])
      if (c["location"] == "IN_NO_TRAY") tableau.insert(c["name"].get<std::string>());
  int cards = 0;
  ForEachActive(d["objects"], [&](const nlohmann::json& n) {
    if (!Has(n, "TripeaksCard") || !n.contains("screenRect")) return;
    ++cards;
    tableau.erase(n["name"].get<std::string>());
    const Box c = BoxOf(n["screenRect"]);
    EXPECT_FALSE(n.value("clipped", false)) << "a card runs off the screen: " << n["screenRect"].dump();
    EXPECT_TRUE(c.Inside(safe, 1)) << "a card leaves the safe area: " << n["screenRect"].dump();
    if (bar && bar->contains("screenRect")) {
      EXPECT_LE(c.y1, BoxOf((*bar)["screenRect"]).y0 + 1) << "the top bar covers a card: " << n["screenRect"].dump();
    }
  });
  EXPECT_TRUE(tableau.empty()) << tableau.size() << " tableau cards lie wholly off the screen, e.g. "
                               << (tableau.empty() ? std::string() : *tableau.begin());
  if (screen.rfind("B", 0) == 0) {
    EXPECT_GE(cards, 10) << "the board's cards are drawn";
    EXPECT_NE(bar, nullptr);
  }
}

class EveryScreen : public ::testing::TestWithParam<Shape> {};

TEST_P(EveryScreen, KeepsButtonsAndCardsInsideTheSafeAreaAndApart) {
  const Shape& shape = GetParam();
  e2e::TempDir dir;
  std::string script;
  std::vector<std::string> screens;
  auto dump = [&](const std::string& name) {
    script += fmt::format("dump {}\n", (dir / (name + ".json")).string());
    screens.push_back(name);
  };
  // The first screen is where the run starts.
  script += "frames 8\n";
  dump("SplashScene");
  for (const char* s : {"LoadingScene", "TitleScene", "WorldSelectScene", "LevelSelectScene", "CardSetSelectScene",
                        "HelpScene", "WinGameScene"}) {
    script += fmt::format("scene {}\nframes 8\n", s);
    dump(s);
  }
  // The first board with its tutorial, then with the options dialog over it.
  script += "scene B1\nframes 40\n";
  dump("B1-tutorial");
  // Escape closes the tutorial, then opens the pause menu.
  script += "frames 30\nkey Escape\nframes 20\nkey Escape\nframes 40\n";
  dump("B1-options");
  for (int world = 2; world <= kBoards; ++world) {
    script += fmt::format("scene B{}\nframes {}\n", world, kBoardFrames);
    dump(fmt::format("B{}", world));
  }
  e2e::WriteFile(dir / "s.txt", script);
  std::string args = fmt::format("--random-deal --seed 7 --ads none --fixed-dt 0.05 --size {}x{} --script {}", shape.width,
                                 shape.height, (dir / "s.txt").string());
  if (shape.safeArea) args += std::string(" --safe-area ") + shape.safeArea;
  auto r = e2e::Run(args, dir);
  ASSERT_EQ(r.status, 0) << r.output;
  for (const std::string& s : screens) CheckScreen(e2e::ReadJson(dir / (s + ".json")), s);
  // The dialog really was up, and it leaves the top bar (its clock and score) in
  // sight: its panel lies between the bar and the bottom of the safe area.
  const nlohmann::json options = e2e::ReadJson(dir / "B1-options.json");
  EXPECT_EQ(options["visibleDialog"], "OptionsDialog");
  const nlohmann::json* dialog = e2e::FindObject(options["objects"], "OptionsDialog");
  const nlohmann::json* panel = dialog ? e2e::FindObject((*dialog)["children"], "Panel") : nullptr;
  const nlohmann::json* bar = e2e::FindObject(options["objects"], "TopBarBackground");
  ASSERT_TRUE(panel && panel->contains("screenRect") && bar && bar->contains("screenRect"));
  const Box p = BoxOf((*panel)["screenRect"]), b = BoxOf((*bar)["screenRect"]);
  const Box safe = BoxOf(options["display"]["safeArea"]);
  EXPECT_LE(p.y1, b.y0 + 1) << "the pause menu covers the top bar: " << (*panel)["screenRect"].dump();
  EXPECT_GE(p.y0, safe.y0 - 1) << "the pause menu runs below the safe area: " << (*panel)["screenRect"].dump();
}

INSTANTIATE_TEST_SUITE_P(
    FromATallPhoneToAnUltraWideMonitor, EveryScreen,
    ::testing::Values(Shape{"Tall9x21", 540, 1260, nullptr}, Shape{"Tall9x21Notch", 540, 1260, "0,90,0,60"},
                      Shape{"Phone9x16", 540, 960, nullptr}, Shape{"Phone9x16Notch", 540, 960, "0,70,0,40"},
                      Shape{"Tablet3x4", 720, 960, nullptr}, Shape{"Tablet3x4Bars", 720, 960, "0,40,0,30"},
                      Shape{"Wide16x9", 1280, 720, nullptr}, Shape{"Wide16x9Notch", 1280, 720, "80,0,60,30"},
                      Shape{"UltraWide21x9", 1680, 720, nullptr}, Shape{"UltraWide21x9Notch", 1680, 720, "90,0,90,30"}),
    [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A tall window: the board in the middle of the table between the top bar and the
// bottom, as wide as the window lets its widest row be, and its stock dealt where
// the player sees it from the first frame of the deal on.
TEST(ScreenFitting, ATallWindowCentresTheBoardAndDealsItInsideTheView) {
  for (const char* size : {"540x1260", "720x1280"}) {
    SCOPED_TRACE(size);
    e2e::TempDir dir;
    std::string script;
    // The deal begins 0.2 seconds in; its fanning out takes half a second.
    for (int f : {7, 9, 11, 13})
      script += fmt::format("frames {}\ndump {}\n", f == 7 ? 7 : 2, (dir / fmt::format("deal{}.json", f)).string());
    script += "frames 40\ndump " + (dir / "still.json").string() + "\nquit\n";
    e2e::WriteFile(dir / "s.txt", script);
    auto r = e2e::Run(std::string("--scene B1 --random-deal --seed 7 --fixed-dt 0.05 --size ") + size + " --script " +
                          (dir / "s.txt").string(),
                      dir);
    ASSERT_EQ(r.status, 0) << r.output;
    auto cardBoxes = [](const nlohmann::json& d, const char* location) {
      std::set<std::string> names;
      for (auto& c : d["components"]["TripeaksGame"]["cards"])
        if (!location || c["location"] == location) names.insert(c["name"].get<std::string>());
      std::vector<Box> boxes;
      ForEachActive(d["objects"], [&](const nlohmann::json& n) {
        if (!names.count(n["name"].get<std::string>())) return;
        EXPECT_TRUE(n.contains("screenRect") && !n.value("clipped", false))
            << n["name"] << " lies outside the view at frame " << d["frame"];
        if (n.contains("screenRect")) boxes.push_back(BoxOf(n["screenRect"]));
      });
      return boxes;
    };
    for (int f : {7, 9, 11, 13}) {
      const auto d = e2e::ReadJson(dir / fmt::format("deal{}.json", f));
      ASSERT_TRUE(d.is_object());
      EXPECT_FALSE(cardBoxes(d, "IN_EXTRA_TRAY").empty()) << "frame " << d["frame"];
    }
    const auto d = e2e::ReadJson(dir / "still.json");
    const std::vector<Box> cards = cardBoxes(d, nullptr);
    ASSERT_GE(cards.size(), 52u);
    Box all = cards.front();
    for (const Box& c : cards)
      all = {std::min(all.x0, c.x0), std::min(all.y0, c.y0), std::max(all.x1, c.x1), std::max(all.y1, c.y1)};
    const Box safe = BoxOf(d["display"]["safeArea"]);
    const nlohmann::json* bar = e2e::FindObject(d["objects"], "TopBarBackground");
    ASSERT_TRUE(bar && bar->contains("screenRect"));
    const double bandBottom = safe.y0, bandTop = BoxOf((*bar)["screenRect"]).y0;
    EXPECT_NEAR((all.y0 + all.y1) / 2, (bandBottom + bandTop) / 2, 0.03 * (bandTop - bandBottom))
        << "the board is not in the middle of the table";
    // The width is what limits the cards: the board reaches across nearly all of it.
    EXPECT_GT(all.x1 - all.x0, 0.85 * (safe.x1 - safe.x0));
  }
}

}  // namespace
