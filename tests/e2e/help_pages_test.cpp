// The help pages on every window shape: a page turned by the keys never runs off
// the window's side (its turn overshoots a little before it settles), and at
// rest every text of the page lies on the page's panel.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "e2e_support.h"

namespace {

struct Rect {
  double x0, y0, x1, y1;
};
Rect RectOf(const nlohmann::json& r) {
  const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
  return {x, y, x + w, y + h};
}

const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (auto& c : node["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// Calls fn for every active object with a text below `node`.
template <typename F>
void ForEachText(const nlohmann::json& node, F&& fn) {
  if (!node.contains("children")) return;
  for (auto& c : node["children"]) {
    if (!c.value("active", false)) continue;
    if (c.contains("text") && !c["text"].get<std::string>().empty() && c.contains("screenRect")) fn(c);
    ForEachText(c, fn);
  }
}

constexpr int kPages = 7;
constexpr int kTurnDumps = 14;  // every 5 frames through the turn's second

class HelpPages : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HelpPages, TurnInsideTheWindowAndKeepTheirTextOnTheirPanel) {
  const auto [width, height] = GetParam();
  e2e::TempDir dir;
  std::string script = "frames 20\n";
  for (int page = 2; page <= kPages; ++page) {
    script += "key RightArrow\n";
    for (int k = 0; k < kTurnDumps; ++k)
      script += fmt::format("frames 5\ndump {}\n", (dir / fmt::format("p{}_{}.json", page, k)).string());
    script += fmt::format("frames 30\ndump {}\n", (dir / fmt::format("p{}.json", page)).string());
  }
  e2e::WriteFile(dir / "s.txt", script + "quit\n");
  auto r = e2e::Run(fmt::format("--scene HelpScene --ads none --size {}x{} --script {}", width, height,
                                (dir / "s.txt").string()),
                    dir);
  ASSERT_EQ(r.status, 0) << r.output;
  for (int page = 2; page <= kPages; ++page) {
    const std::string name = fmt::format("Page{}", page);
    SCOPED_TRACE(name);
    // Coming in from the right, the page must not cross the left edge as it settles.
    for (int k = 0; k < kTurnDumps; ++k) {
      const nlohmann::json d = e2e::ReadJson(dir / fmt::format("p{}_{}.json", page, k));
      const nlohmann::json* p = e2e::FindObject(d["objects"], name);
      ASSERT_NE(p, nullptr);
      const nlohmann::json* panel = Child(*p, "Panel");
      ASSERT_NE(panel, nullptr);
      if (!panel->contains("screenRect")) continue;  // not in sight yet
      EXPECT_GT(RectOf((*panel)["screenRect"]).x0, 0.5)
          << "the panel runs off the left edge " << 5 * (k + 1) << " frames into the turn";
    }
    const nlohmann::json d = e2e::ReadJson(dir / fmt::format("p{}.json", page));
    const nlohmann::json* p = e2e::FindObject(d["objects"], name);
    ASSERT_NE(p, nullptr);
    const nlohmann::json* panel = Child(*p, "Panel");
    ASSERT_TRUE(panel && panel->contains("screenRect"));
    EXPECT_FALSE(panel->value("clipped", false)) << "the panel at rest is cut by the window";
    const Rect box = RectOf((*panel)["screenRect"]);
    int texts = 0;
    ForEachText(*p, [&](const nlohmann::json& t) {
      ++texts;
      const Rect b = RectOf(t["screenRect"]);
      EXPECT_TRUE(b.x0 >= box.x0 && b.x1 <= box.x1 && b.y0 >= box.y0 && b.y1 <= box.y1)
          << "\"" << t["text"].get<std::string>() << "\" leaves the panel: " << t["screenRect"].dump() << " of "
          << (*panel)["screenRect"].dump();
    });
    EXPECT_GT(texts, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, HelpPages,
                         ::testing::Values(std::pair{720, 1280}, std::pair{540, 960}, std::pair{1280, 720}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

}  // namespace
