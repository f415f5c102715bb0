// Scripted keys, the controller's stick and its d-pad reach the board through the
// window's event queue, as a player's devices do.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace {

std::string FocusAfter(const e2e::TempDir& dir, const std::string& name, const std::string& input) {
  const auto script = dir / (name + ".txt");
  const auto dump = dir / (name + ".json");
  // The deal is on the table well within 150 frames.
  e2e::WriteFile(script, "frames 150\n" + input + "\nframes 20\n");
  auto r = e2e::Run("--scene B1 --seed 3 --size 640x360 --script " + script.string() + " --dump-state " +
                        dump.string(),
                    dir);
  EXPECT_EQ(r.status, 0) << r.output;
  auto j = e2e::ReadJson(dump);
  if (j.is_discarded() || !j["components"].contains("TripeaksGame")) return "(no dump)";
  return j["components"]["TripeaksGame"].value("focus", "");
}

TEST(DeviceInput, KeysStickAndDpadMoveTheBoardsFocus) {
  e2e::TempDir dir;
  const std::string still = FocusAfter(dir, "still", "frames 1");
  ASSERT_FALSE(still.empty());
  struct Case {
    const char* name;
    const char* input;
  };
  for (Case c : {Case{"key", "key RightArrow"}, Case{"stick", "axis Horizontal 1 3"},
                 Case{"dpad", "axis JoystickXAxis 1 3"}}) {
    const std::string moved = FocusAfter(dir, c.name, c.input);
    EXPECT_FALSE(moved.empty()) << c.name;
    EXPECT_NE(moved, still) << c.name << ": the focus did not move";
  }
}

}  // namespace
