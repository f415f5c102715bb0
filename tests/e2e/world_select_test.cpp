// The world selection drawn by the real executable: a world's record stays on its
// own button, however long it gets.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace {

TEST(WorldSelect, ALongRecordStaysInsideItsWorldButtonOnWideAndTallWindows) {
  for (const char* size : {"1280x720", "720x1280"}) {
    e2e::TempDir dir;
    std::filesystem::create_directories(dir / "prefs");
    // "BEST:123456" and "12 plays, 33.33% win" beside "3 plays, 33.33% win".
    e2e::WriteFile(dir / "prefs" / "prefs.json",
                   R"({"version":1,"values":{"world1":{"t":"i","v":123456},"world1wins":{"t":"i","v":4},)"
                   R"("world1loses":{"t":"i","v":8},"world2wins":{"t":"i","v":1},"world2loses":{"t":"i","v":2}}})");
    e2e::WriteFile(dir / "look.txt", "frames 40\ndump " + (dir / "worlds.json").string() + "\nquit\n");
    auto r = e2e::Run(std::string("--scene WorldSelectScene --size ") + size + " --script " +
                          (dir / "look.txt").string(),
                      dir);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto dump = e2e::ReadJson(dir / "worlds.json");
    for (const char* world : {"1", "2"}) {
      const nlohmann::json* button = e2e::FindObject(dump["objects"], world);
      ASSERT_NE(button, nullptr) << world;
      const auto& box = (*button)["screenRect"];
      for (const char* child : {"ScoreText", "WinningLosingRatioText"}) {
        const nlohmann::json* text = e2e::FindObject((*button)["children"], child);
        ASSERT_TRUE(text && text->contains("screenRect")) << world << " " << child;
        const auto& t = (*text)["screenRect"];
        EXPECT_GE(t["x"].get<double>(), box["x"].get<double>()) << size << " world " << world << " " << child;
        EXPECT_LE(t["x"].get<double>() + t["width"].get<double>(),
                  box["x"].get<double>() + box["width"].get<double>())
            << size << " world " << world << " " << child;
      }
    }
    if (std::string(size) == "1280x720") {
      const nlohmann::json* ratio = e2e::FindObject(dump["objects"], "WinningLosingRatioText");
      ASSERT_NE(ratio, nullptr);
      EXPECT_EQ((*ratio)["text"], "12 plays, 33.33% win");
    }
  }
}

// The script's mouse drag, through the window's own events: a long drag to the
// left turns the world selection to its second page, a short one keeps the page.
TEST(WorldSelect, AMouseDragTurnsThePage) {
  e2e::TempDir dir;
  e2e::WriteFile(dir / "drag.txt", "frames 40\ndrag 0.55 0.45 0.5 0.45 5\nframes 60\ndump " +
                                       (dir / "short.json").string() + "\ndrag 0.8 0.45 0.2 0.45 20\nframes 80\ndump " +
                                       (dir / "long.json").string() + "\nquit\n");
  auto r = e2e::Run("--scene WorldSelectScene --script " + (dir / "drag.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(e2e::ReadJson(dir / "short.json")["components"]["WorldSelectSwipingPlane"]["currentPageIndex"], 0);
  EXPECT_EQ(e2e::ReadJson(dir / "long.json")["components"]["WorldSelectSwipingPlane"]["currentPageIndex"], 1);
}

}  // namespace
