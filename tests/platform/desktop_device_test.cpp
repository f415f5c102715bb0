// Leaving the game on the desktop: the device has no background to send the game
// to, so every way out of the title ends the run, with the preferences on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/prefs.h"
#include "engine/services/device.h"
#include "flow/flow_driver.h"
#include "layout/util.h"
#include "platform/desktop/desktop_device.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

struct PrefsFolder {
  fs::path dir = fs::temp_directory_path() / ("tripeaks-quit-" + std::to_string(::getpid()));
  PrefsFolder() { fs::create_directories(dir); }
  ~PrefsFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path file() const { return dir / "prefs.json"; }
  // The value of a string key as the file on disk holds it ("" when absent).
  std::string Stored(const std::string& key) const {
    std::ifstream in(file());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("values") || !j["values"].contains(key)) return "";
    return j["values"][key].value("v", "");
  }
};

eng::EngineOptions WithPrefsFile(const fs::path& file) {
  eng::EngineOptions o;
  o.prefsFile = file;
  return o;
}

TEST(DesktopQuit, EveryWayOutOfTheTitleEndsTheRunWithThePreferencesSaved) {
  struct Way {
    const char* button;  // or a key
    eng::Key key;
  };
  for (Way w : {Way{"QuitButton", eng::Key::None}, Way{"QuitIcon", eng::Key::None}, Way{nullptr, eng::Key::Escape},
                Way{nullptr, eng::Key::JoystickButton2}, Way{nullptr, eng::Key::JoystickButton1}}) {
    const std::string what = w.button ? w.button : std::string(eng::KeyName(w.key));
    PrefsFolder prefs;
    flow::Driver d(WithPrefsFile(prefs.file()));
    platform::SetUpDesktopDevice(d.t->device(), "");
    ASSERT_TRUE(d.t->LoadSceneNow("TitleScene"));
    d.Frames(3);
    // Changed a moment before: the store would write it only a second later.
    eng::PlayerPrefs::SetString("quitProbe", what);
    if (w.button) {
      d.Click(w.button);
    } else {
      d.t->input().QueueKey(w.key, true);
      d.Frames(1);
    }
    d.Frames(10);  // a button's zoom, then its click
    EXPECT_TRUE(d.t->quitRequested()) << what;
    EXPECT_EQ(prefs.Stored("quitProbe"), what);
  }
}

TEST(DesktopQuit, TheGameQuitsUnlessTheDeviceSentItToTheBackground) {
  struct Case {
    const char* device;
    std::function<bool()> moveTaskToBack;  // empty: the desktop's own step
    bool quits;
  };
  const Case cases[] = {
      {"desktop", {}, true},
      {"went to the background", [] { return true; }, false},
      {"no background", [] { return false; }, true},
      {"bridge threw", []() -> bool { throw std::runtime_error("no activity"); }, true},
  };
  for (const Case& c : cases) {
    PrefsFolder prefs;
    testing_support::TestEngine e(WithPrefsFile(prefs.file()));
    platform::SetUpDesktopDevice(e->device(), "");
    if (c.moveTaskToBack) e->device().moveTaskToBack = c.moveTaskToBack;
    e->prefs().SetString("quitProbe", c.device);
    layout::Util::CustomApplicationQuit();
    EXPECT_EQ(e->quitRequested(), c.quits) << c.device;
    // Saved before the device is asked, whatever it answers.
    EXPECT_EQ(prefs.Stored("quitProbe"), c.device) << c.device;
  }
}

}  // namespace
