// Board layout files: the shipped board is the classic three peaks, malformed
// files are refused with the file and line named, and the board then falls back
// to the classic layout.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/board/board_check.h"
#include "content/board/board_layout.h"
#include "engine/core/log.h"
#include "support/test_engine.h"

namespace {

TEST(BoardLayout, TheShippedBoardIsTheClassicThreePeaks) {
  testing_support::TestEngine e(testing_support::WithContent());  // finds the assets beside the test binary
  auto layout = content::board::LoadBoardLayoutFile(content::board::BoardLayoutPath(*e, "B1"));
  ASSERT_TRUE(layout.has_value());
  const content::board::BoardLayout classic = content::board::ClassicThreePeaksLayout();
  ASSERT_EQ(layout->cards.size(), 28u);
  for (size_t i = 0; i < classic.cards.size(); ++i) {
    EXPECT_FLOAT_EQ(layout->cards[i].x, classic.cards[i].x) << i;
    EXPECT_FLOAT_EQ(layout->cards[i].y, classic.cards[i].y) << i;
    EXPECT_EQ(layout->cards[i].depth, classic.cards[i].depth) << i;
  }
  int perDepth[5] = {};
  for (const auto& c : layout->cards) ++perDepth[c.depth];
  EXPECT_EQ(perDepth[1], 3);
  EXPECT_EQ(perDepth[2], 6);
  EXPECT_EQ(perDepth[3], 9);
  EXPECT_EQ(perDepth[4], 10);

  // As the cards themselves find it on the table: each card above the bottom row
  // stands on two cards of the row below, so only the bottom ten start free and
  // the deepest peak card is four cards down.
  const content::board::CoverReport cover = content::board::CheckCovering(*e, *e.clock, *layout);
  for (const std::string& p : cover.problems) ADD_FAILURE() << p;
  EXPECT_EQ(cover.freeAtStart, 10);
  EXPECT_EQ(cover.longestChain, 4);
  ASSERT_EQ(cover.coveredBy.size(), layout->cards.size());
  for (size_t i = 0; i < layout->cards.size(); ++i) {
    const int depth = layout->cards[i].depth;
    EXPECT_EQ(cover.coveredBy[i].size(), depth == 4 ? 0u : 2u) << "card " << i;
    for (int k : cover.coveredBy[i]) EXPECT_EQ(layout->cards[size_t(k)].depth, depth + 1) << "card " << i;
  }
}

TEST(BoardLayout, ItemsCommentsAndBlankLinesAreRead) {
  auto layout = content::board::ParseBoardLayout(
      "# a board\n\ncard 1 2 3   # trailing words are comments\r\n  card -1.5 0 1\nstock 4 -5\nwaste 6 7\nanchor 0 1\n",
      "t.txt");
  ASSERT_TRUE(layout.has_value());
  ASSERT_EQ(layout->cards.size(), 2u);
  EXPECT_FLOAT_EQ(layout->cards[1].x, -1.5f);
  EXPECT_EQ(layout->cards[0].depth, 3);
  EXPECT_EQ(layout->stock, (eng::Vec2{4, -5}));
  EXPECT_EQ(layout->waste, (eng::Vec2{6, 7}));
  EXPECT_EQ(layout->anchor, (eng::Vec2{0, 1}));
}

TEST(BoardLayout, MalformedFilesAreRefusedNamingTheFileAndLine) {
  std::string many;
  for (int i = 0; i < 52; ++i) many += "card " + std::to_string(i * 3) + " 0 1\n";
  struct Case {
    std::string text, where;
  } cases[] = {
      {"card 1 2\n", "bad.txt:1:"},
      {"# ok\ncard 1 two 3\n", "bad.txt:2:"},
      {"card 1 2 3.5\n", "bad.txt:1:"},
      {"card 0 0 1\ncard 1 1 -1\n", "bad.txt:2:"},
      {"card 0 0 1\ncard 0 0 1\n", "bad.txt:2:"},
      {"card 0 0 1\ntable 1 2\n", "bad.txt:2:"},
      {"card 0 0 1\nstock 1 2\nstock 3 4\n", "bad.txt:3:"},
      {"card 0 0 1 9\n", "bad.txt:1:"},
      {"card nan 0 1\n", "bad.txt:1:"},
      {"card 3e38 0 1\n", "bad.txt:1:"},
      {"card 0 0 1\nstock 0 -2000\n", "bad.txt:2:"},
      {many, "bad.txt:52:"},
      {"# nothing but comments\n", "bad.txt: no cards"},
  };
  for (const Case& c : cases) {
    eng::log::SetCapture(true);
    eng::log::ClearCaptured();
    EXPECT_FALSE(content::board::ParseBoardLayout(c.text, "bad.txt").has_value()) << c.text;
    EXPECT_NE(eng::log::Captured().find(c.where), std::string::npos) << eng::log::Captured();
    eng::log::SetCapture(false);
  }
}

// A FIFO blocks a plain read until a writer comes; a link to /dev/zero never ends;
// a huge file is no layout. Each is refused at once, naming the file.
TEST(BoardLayout, OddBoardFilesAreRefusedWithinASecond) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tripeaks_layout_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
  std::ofstream(dir / "huge.txt") << std::string(2 << 20, '#');
  for (const char* name : {"fifo.txt", "zero.txt", "huge.txt"}) {
    eng::log::SetCapture(true);
    eng::log::ClearCaptured();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(content::board::LoadBoardLayoutFile(dir / name).has_value()) << name;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0) << name;
    EXPECT_NE(eng::log::Captured().find((dir / name).string()), std::string::npos) << eng::log::Captured();
    eng::log::SetCapture(false);
  }
  std::filesystem::remove_all(dir);
}

TEST(BoardLayout, AMissingBoardFallsBackToTheClassicLayout) {
  eng::log::SetCapture(true);
  eng::log::ClearCaptured();
  testing_support::TestEngine e;
  const content::board::BoardLayout layout = content::board::LoadBoardLayoutOrDefault(*e, "NoSuchBoard");
  EXPECT_EQ(layout.cards.size(), 28u);
  EXPECT_NE(eng::log::Captured().find("NoSuchBoard"), std::string::npos);
  eng::log::SetCapture(false);
}

}  // namespace
