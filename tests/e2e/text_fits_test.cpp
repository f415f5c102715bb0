// Every text the player reads keeps clear of the frames around it, on every screen
// and dialog at five window shapes and in every language of the game: a button's label lies inside the button with a
// margin from its rim and rounded ends, and any other text keeps off the buttons
// beside it. Read from the state dump (each text's screenRect, each button's rect).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
};

Box BoxOf(const nlohmann::json& r) {
  const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
  return {x, y, x + w, y + h};
}

// Pixels a label keeps from its button's sides: its rim and the rounded ends take
// a share of the button's smaller side. A text outside buttons keeps kApart off them.
double SideMargin(const Box& button) { return std::max(4.0, 0.15 * std::min(button.width(), button.height())); }
constexpr double kApart = 4;

struct Seen {
  std::string name, text;
  Box box;
  std::string buttonName;  // the button it is the label of
};

struct Found {
  std::vector<Seen> texts;
  std::vector<std::pair<std::string, Box>> buttons;
};

// `owner` is the nearest button above the object that takes clicks.
void Collect(const nlohmann::json& nodes, const std::pair<std::string, Box>* owner, Found& out,
             std::deque<std::pair<std::string, Box>>& storage) {
  for (auto& n : nodes) {
    if (!n.value("active", false)) continue;
    const std::pair<std::string, Box>* own = owner;
    if (n.contains("button") && n["button"]["rect"].is_object()) {
      storage.emplace_back(n["name"].get<std::string>(), BoxOf(n["button"]["rect"]));
      own = &storage.back();
      out.buttons.push_back(storage.back());
    }
    if (n.contains("text") && n["text"].is_string() && !n["text"].get<std::string>().empty() &&
        n.contains("screenRect")) {
      Seen s{n["name"], n["text"], BoxOf(n["screenRect"]), ""};
      // A text centred on its button is its label; one beside it (a mark, a note)
      // is a text of its own.
      const double cx = (s.box.x0 + s.box.x1) / 2, cy = (s.box.y0 + s.box.y1) / 2;
      if (own && cx >= own->second.x0 && cx <= own->second.x1 && cy >= own->second.y0 && cy <= own->second.y1) {
        s.buttonName = own->first;
      }
      out.texts.push_back(std::move(s));
    }
    if (n.contains("children")) Collect(n["children"], own, out, storage);
  }
}

void CheckTexts(const nlohmann::json& d, const std::string& screen) {
  SCOPED_TRACE(screen);
  ASSERT_TRUE(d.is_object()) << "no dump";
  // Under a dialog, its own texts and buttons are what the player reads.
  nlohmann::json scope = d["objects"];
  if (d["visibleDialog"].is_string()) {
    const nlohmann::json* dialog = e2e::FindObject(d["objects"], d["visibleDialog"]);
    ASSERT_NE(dialog, nullptr);
    scope = nlohmann::json::array({*dialog});
  }
  Found f;
  std::deque<std::pair<std::string, Box>> storage;  // stays where it is as it grows
  Collect(scope, nullptr, f, storage);
  ASSERT_FALSE(f.texts.empty()) << "no text on the screen";
  for (const Seen& t : f.texts) {
    if (!t.buttonName.empty()) {
      const auto it = std::find_if(f.buttons.begin(), f.buttons.end(), [&](auto& b) { return b.first == t.buttonName; });
      const Box& b = it->second;
      const double m = SideMargin(b);
      EXPECT_TRUE(t.box.x0 >= b.x0 + m && t.box.x1 <= b.x1 - m && t.box.y0 >= b.y0 && t.box.y1 <= b.y1)
          << '"' << t.text << "\" (" << t.name << ") in " << t.buttonName << ": left " << t.box.x0 - b.x0 << ", right "
          << b.x1 - t.box.x1 << ", bottom " << t.box.y0 - b.y0 << ", top " << b.y1 - t.box.y1 << " px; needs " << m
          << " at the sides";
      continue;
    }
    for (auto& [name, b] : f.buttons) {
      const bool apart = t.box.x1 <= b.x0 - kApart || t.box.x0 >= b.x1 + kApart || t.box.y1 <= b.y0 - kApart ||
                         t.box.y0 >= b.y1 + kApart;
      EXPECT_TRUE(apart) << '"' << t.text << "\" (" << t.name << ") touches " << name;
    }
  }
}

struct Shape {
  const char* name;
  int width, height;
};

struct Language {
  const char* code;
  const char* record;  // a world button's record of one deal played and won
};

// Readable names in the test list.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
void PrintTo(const Language& l, std::ostream* os) { *os << l.code; }

class EveryScreenText : public ::testing::TestWithParam<std::tuple<Shape, Language>> {};

TEST_P(EveryScreenText, KeepsClearOfItsFrame) {
  const Shape& shape = std::get<0>(GetParam());
  const Language& language = std::get<1>(GetParam());
  e2e::TempDir dir;
  std::filesystem::create_directories(dir / "prefs");
  // The longest records: a six-digit best, one game won of one, twelve games.
  e2e::WriteFile(dir / "prefs" / "prefs.json",
                 R"({"version":1,"values":{"world1":{"t":"i","v":123456},"world1wins":{"t":"i","v":1},)"
                 R"("world2wins":{"t":"i","v":4},"world2loses":{"t":"i","v":8}}})");
  const std::string common =
      fmt::format("--random-deal --ads none --fixed-dt 0.05 --size {}x{} --language {} ", shape.width, shape.height,
                  language.code);
  std::vector<std::string> screens;
  std::string script;
  auto dump = [&](const std::string& name) {
    script += fmt::format("dump {}\n", (dir / (name + ".json")).string());
    screens.push_back(name);
  };
  // The first start asks the consent question.
  script += "frames 30\n";
  dump("Consent");
  for (const char* s : {"TitleScene", "WorldSelectScene", "LevelSelectScene", "CardSetSelectScene"}) {
    script += fmt::format("scene {}\nframes 12\n", s);
    dump(s);
  }
  script += "click RandomToggle\nframes 10\n";
  dump("CardSetSelectScene-random");
  script += "scene HelpScene\nframes 12\n";
  dump("Help1");
  for (int page = 2; page <= 5; ++page) {
    script += "click NextButton\nframes 20\n";
    dump(fmt::format("Help{}", page));
  }
  script += "scene WinGameScene\nframes 20\n";
  dump("WinGameScene");
  script += "scene B1\nframes 50\n";
  dump("B1-tutorial");
  script += "key Escape\nframes 20\nkey Escape\nframes 30\n";
  dump("B1-options");
  script += "key Escape\nframes 20\nkey F1\nframes 10\n";
  dump("B1-paused");
  e2e::WriteFile(dir / "s.txt", script + "quit\n");
  auto r = e2e::Run(common + "--seed 7 --script " + (dir / "s.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  // A deal drawn to its end (its last stock card fits none of the free cards; the
  // tutorial was seen above): the score below zero in the top bar, then the
  // lost-level dialog.
  const std::string lost = common + "--scene B1 --seed 9 ";
  e2e::WriteFile(dir / "look.txt", "frames 20\ndump " + (dir / "deal.json").string() + "\nquit\n");
  r = e2e::Run(lost + "--script " + (dir / "look.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto stock = e2e::ReadJson(dir / "deal.json")["components"]["TripeaksGame"]["stock"];
  ASSERT_GT(stock.size(), 2u);
  script = "frames 20\n";
  for (size_t i = 0; i < stock.size(); ++i) {
    script += fmt::format("click {}\nframes 45\n", stock[i].get<std::string>());
    if (i == 0) dump("B1-below-zero");
  }
  script += "frames 60\n";
  dump("B1-lost");
  e2e::WriteFile(dir / "play.txt", script + "quit\n");
  r = e2e::Run(lost + "--script " + (dir / "play.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  for (const std::string& s : screens) CheckTexts(e2e::ReadJson(dir / (s + ".json")), s);
  const auto below = e2e::ReadJson(dir / "B1-below-zero.json");
  EXPECT_EQ(below["components"]["GameScreenController"]["topBar"]["score"], "-00001");
  EXPECT_EQ(e2e::ReadJson(dir / "B1-options.json")["visibleDialog"], "OptionsDialog");
  EXPECT_EQ(e2e::ReadJson(dir / "B1-lost.json")["visibleDialog"], "LostLevelDialog");
  const auto worlds = e2e::ReadJson(dir / "WorldSelectScene.json");
  const nlohmann::json* record = e2e::FindObject(worlds["objects"], "1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ((*e2e::FindObject((*record)["children"], "WinningLosingRatioText"))["text"], language.record);

  // A tall window has the room: the level list's labels read as large as the
  // title's menu labels (those beside the larger Play).
  if (shape.height > shape.width) {
    auto labelHeights = [&](const char* screen, const std::vector<std::string>& buttons) {
      const auto d = e2e::ReadJson(dir / (std::string(screen) + ".json"));
      std::vector<double> out;
      for (const std::string& b : buttons) {
        const nlohmann::json* button = e2e::FindObject(d["objects"], b);
        const nlohmann::json* text = button ? e2e::FindObject((*button)["children"], "Text") : nullptr;
        if (text && text->contains("screenRect")) out.push_back(BoxOf((*text)["screenRect"]).height());
      }
      return out;
    };
    const auto title = labelHeights("TitleScene", {"QuickGameButton", "HelpButton", "Stage2Button", "StatisticsButton"});
    std::vector<std::string> worldButtons;
    for (int w = 1; w <= 7; ++w) worldButtons.push_back("World" + std::to_string(w));
    const auto list = labelHeights("LevelSelectScene", worldButtons);
    ASSERT_FALSE(title.empty());
    ASSERT_FALSE(list.empty());
    EXPECT_GE(*std::max_element(list.begin(), list.end()), *std::min_element(title.begin(), title.end()))
        << "the level list's labels are smaller than the title's";
  }
}

INSTANTIATE_TEST_SUITE_P(
    FiveWindowShapesSixLanguages, EveryScreenText,
    ::testing::Combine(::testing::Values(Shape{"Wide1280x720", 1280, 720}, Shape{"Tall720x1280", 720, 1280},
                                         Shape{"Old800x600", 800, 600}, Shape{"Full1920x1080", 1920, 1080},
                                         Shape{"UltraWide2560x1080", 2560, 1080}),
                       ::testing::Values(Language{"en", "1 play, 100% win"}, Language{"de", "1 Partie, 100% Siege"},
                                         Language{"fr", "1 donne, 100\u00a0% gagnée"},
                                         Language{"es", "1 partida, 100% ganada"},
                                         Language{"it", "1 partita, 100% vinta"},
                                         Language{"pt_BR", "1 partida, 100% vencida"})),
    [](const ::testing::TestParamInfo<std::tuple<Shape, Language>>& i) {
      return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).code;
    });

}  // namespace
