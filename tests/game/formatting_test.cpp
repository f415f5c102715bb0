// Texts the top bar and the device utilities make, and the device tests.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "engine/ui/event_system.h"
#include "layout/util.h"
#include "screens/top_bar.h"
#include "app/game_engine.h"

namespace {

// Feeds fixed inputs to the text and number helpers of the top bar and the device utilities, and
// compares exact results. The text helpers need no engine. The device tests depend on shared
// state: one overwrites the device model and puts it back, the other builds an engine with an
// event system, which the threshold call then updates. The case tables print the failing input.
TEST(TopBarText, TimeIsMinutesAndSecondsAndScoreHasFiveDigits) {
  EXPECT_EQ(screens::TopBar::TimeText(59.99f), "00:59");
  EXPECT_EQ(screens::TopBar::TimeText(60), "01:00");
  EXPECT_EQ(screens::TopBar::TimeText(65.9f), "01:05");
  EXPECT_EQ(screens::TopBar::TimeText(6000), "100:00");
  EXPECT_EQ(screens::TopBar::ScoreText(1234), "01234");
  EXPECT_EQ(screens::TopBar::ScoreText(123456), "123456");
  EXPECT_EQ(screens::TopBar::ScoreText(0), "00000");
  // The sign stands outside the five digits, so a negative score is one character longer.
  EXPECT_EQ(screens::TopBar::ScoreText(-10), "-00010");
}

TEST(UtilText, TimeGainsHoursFromOneHourOn) {
  EXPECT_EQ(layout::Util::GetTimeTextFromSeconds(75.9f), "01:15");
  // Fractions are cut, not rounded: rounding 3599.9 up would give 3600 and bring in the hours
  // field.
  EXPECT_EQ(layout::Util::GetTimeTextFromSeconds(3599.9f), "59:59");
  EXPECT_EQ(layout::Util::GetTimeTextFromSeconds(3600), "01:00:00");
  // 3725 is 3600 + 2 * 60 + 5, hence one hour, two minutes, five seconds.
  EXPECT_EQ(layout::Util::GetTimeTextFromSeconds(3725), "01:02:05");
}

TEST(UtilText, KiloFormat) {
  struct Case {
    long long n;
    // Grouped digits run up to 9,999. From 10000 the thousands are cut to K, so 1234567 gives
    // 1,234K, and 12345678 is already cut to 12M.
    const char* text;
  } cases[] = {{0, "0"},           {9999, "9,999"},       {10000, "10K"},         {123456, "123K"},
               {1234567, "1,234K"}, {12345678, "12M"},     {123456789, "123M"},   {1234567890, "1,234M"}};
  for (const Case& c : cases) EXPECT_EQ(layout::Util::KiloFormat(c.n), c.text) << c.n;
}

TEST(UtilText, FirstCharToUpper) {
  // A missing string stays missing and is not turned into an empty one.
  EXPECT_EQ(layout::Util::FirstCharToUpper(std::nullopt), std::nullopt);
  EXPECT_EQ(layout::Util::FirstCharToUpper(std::string("a")), "A");
  EXPECT_EQ(layout::Util::FirstCharToUpper(std::string("hello")), "Hello");
  EXPECT_EQ(layout::Util::FirstCharToUpper(std::string("")), "");
}

TEST(UtilDevice, TelevisionAndKindleTestsAreCaseSensitive) {
  struct Case {
    const char* model;
    bool tv, kindle;
  } cases[] = {{"AFTB", true, false},          {"xAFTBx", true, false}, {"aftb", false, false},
               {"Amazon KFTT", false, true},   {"amazon", false, false}, {"Pixel 7", false, false}};
  // The model outlives this test. The checks below are EXPECTs, which do not return early, so the
  // restore at the end is reached even when a case fails.
  const std::string saved = eng::Device().model;
  for (const Case& c : cases) {
    eng::Device().model = c.model;
    EXPECT_EQ(layout::Util::isTV(), c.tv) << c.model;
    EXPECT_EQ(layout::Util::isAmazonTV(), c.tv) << c.model;
    EXPECT_EQ(layout::Util::IsKindle(), c.kindle) << c.model;
  }
  eng::Device().model = saved;
}

TEST(UtilDevice, DragThresholdGrowsWithDensityFromTwentyFive) {
  // The values fit 25 * dpi / 160 with a floor of 25: 120 dpi would give 18.75 but stays at 25,
  // while 480 gives 75.
  EXPECT_EQ(layout::Util::PixelDragThresholdFor(120), 25);
  EXPECT_EQ(layout::Util::PixelDragThresholdFor(160), 25);
  EXPECT_EQ(layout::Util::PixelDragThresholdFor(320), 50);
  EXPECT_EQ(layout::Util::PixelDragThresholdFor(480), 75);

  eng::EngineOptions o;
  o.displayDpi = 320;
  std::unique_ptr<eng::Engine> made = app::MakeGameEngine(app::GameEngineOptions(o, false));
  eng::Engine& e = *made;
  auto* events = e.CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
  // Takes no argument: the density of 320 comes from the engine options, and the result lands in
  // the event system, 25 * 320 / 160 = 50.
  layout::Util::AdjustPixelDragThreshold();
  EXPECT_EQ(events->pixelDragThreshold, 50);
}

}  // namespace
