// The "Widgets" screen driven by a script as a player would: keys, a controller,
// clicks on buttons and on an immediate-mode button; the dump tells the focus,
// the visible dialog, the texts and where things are on screen.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

std::string TextOf(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = e2e::FindObject(dump["objects"], name);
  return o && o->contains("text") ? (*o)["text"].get<std::string>() : "";
}

TEST(Widgets, EveryVariantAnswersKeysAControllerAndThePointer) {
  e2e::TempDir dir;
  const std::string d = dir.path.string();
  e2e::WriteFile(dir / "script.txt",
                 "frames 5\n"
                 "key DownArrow\n"
                 "frames 5\n"
                 "dump " + d + "/focus.json\n"
                 "key Return\n"
                 "frames 5\n"
                 "dump " + d + "/toggled.json\n"
                 "axis Vertical -1 2\n"
                 "frames 15\n"
                 "hold JoystickButton0 2\n"
                 "frames 60\n"
                 "dump " + d + "/dialog.json\n"
                 "click OkButton\n"
                 "frames 60\n"
                 "dump " + d + "/closed.json\n"
                 "click GuiTextButton\n"
                 "frames 3\n"
                 "dump " + d + "/gui.json\n");
  auto r = e2e::Run("--scene Widgets --size 1280x720 --script " + (dir / "script.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  // Down from the first button reaches the switch below it, highlighted.
  auto focus = e2e::ReadJson(dir / "focus.json");
  EXPECT_EQ(focus["focusedButton"]["name"], "ToggleButton");
  EXPECT_EQ(focus["focusedButton"]["highlighted"], true);
  EXPECT_TRUE(focus["visibleDialog"].is_null());
  const nlohmann::json* rubber = e2e::FindObject(focus["objects"], "RubberButton");
  ASSERT_NE(rubber, nullptr);
  ASSERT_TRUE(rubber->contains("screenRect"));
  EXPECT_GT((*rubber)["screenRect"]["y"].get<double>(), 360) << "in the upper half, from the bottom-left";

  EXPECT_EQ(TextOf(e2e::ReadJson(dir / "toggled.json"), "Status"), "Clicked: ToggleButton (off)  [1]");

  // The stick skips the disabled button; the controller's A opens the dialog, whose
  // own focus then takes over.
  auto dialog = e2e::ReadJson(dir / "dialog.json");
  EXPECT_EQ(dialog["visibleDialog"], "WidgetsDialog");
  EXPECT_EQ(dialog["focusedButton"]["name"], "OkButton");
  EXPECT_EQ(TextOf(dialog, "Status"), "Clicked: OpenDialogButton  [2]");

  auto closed = e2e::ReadJson(dir / "closed.json");
  EXPECT_TRUE(closed["visibleDialog"].is_null());
  EXPECT_EQ(TextOf(closed, "Status"), "Dialog: OkButton");

  EXPECT_EQ(TextOf(e2e::ReadJson(dir / "gui.json"), "Status"), "GUI: GuiTextButton pressed");
}

}  // namespace
