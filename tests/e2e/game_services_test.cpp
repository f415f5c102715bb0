// The title screen with the game service: the shipped neutral connection stays
// silent; a connection whose sign-in fails brings up the notice.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

struct TitleRun {
  nlohmann::json dump;
  bool ok = false;
};

TitleRun RunTitle(const std::string& extra) {
  e2e::TempDir dir;
  // 2.5 s of title screen: the manager tries to sign in 2 s after it starts.
  auto r = e2e::Run("--scene TitleScene --frames 150 --dump-state " + (dir / "d.json").string() + " " + extra, dir);
  EXPECT_EQ(r.status, 0) << r.output;
  TitleRun t;
  t.dump = e2e::ReadJson(dir / "d.json");
  t.ok = !t.dump.is_discarded();
  return t;
}

bool Active(const nlohmann::json& dump, const char* name) {
  const nlohmann::json* o = e2e::FindObject(dump["objects"], name);
  EXPECT_NE(o, nullptr) << name;
  return o && o->value("active", false);
}

TEST(GameServicesRun, TheNoticeShowsOnlyWhenSignInFails) {
  struct Case {
    const char* what;
    const char* args;
    bool notice;
  } cases[] = {{"shipped connection", "", false}, {"failing connection", "--game-service-test fail", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun t = RunTitle(c.args);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(Active(t.dump, "CantLoginToGameServiceslDialog"), c.notice);
    for (const char* b : {"LoginGameServiceButton", "LeaderboardButton", "AchievementButton"})
      EXPECT_FALSE(Active(t.dump, b)) << b;
    EXPECT_TRUE(t.dump["components"]["GameServicesManager"].value("hasPromptedToSignIn", false))
        << "the sign-in was attempted";
  }
}

}  // namespace
