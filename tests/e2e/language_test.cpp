// The game speaks the desktop's language, or the one --language names, from the
// catalogues of the build folder; whatever it cannot have is logged and English.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_support.h"

namespace {

std::string LabelOf(const nlohmann::json& dump, const std::string& button) {
  const nlohmann::json* b = e2e::FindObject(dump["objects"], button);
  if (!b || !b->contains("children")) return "(no " + button + ")";
  const nlohmann::json* text = e2e::FindObject((*b)["children"], "Text");
  return text ? text->value("text", "") : "(no label)";
}

TEST(Language, FollowsTheDesktopOrTheOptionAndFallsBackToEnglish) {
  struct Case {
    const char* name;
    std::string env, args;
    const char* play;      // the title screen's first button
    const char* logSays;   // empty: nothing to check
  } cases[] = {
      {"LANGUAGE", "LANGUAGE=de ", "", "Spielen", ""},
      {"LANG with a codeset", "LANG=fr_FR.UTF-8 ", "", "Jouer", ""},
      {"LC_ALL over LANG", "LC_ALL=it_IT.UTF-8 LANG=de_DE.UTF-8 ", "", "Gioca", ""},
      {"a country's own catalogue", "LANGUAGE=pt_BR:de ", "", "Jogar", ""},
      {"a country without one", "LANG=es_MX.UTF-8 ", "", "Jugar", ""},
      {"the option over the desktop", "LANGUAGE=de ", "--language fr ", "Jouer", ""},
      {"English asked for", "LANGUAGE=de ", "--language en ", "Play", ""},
      {"no catalogue for the desktop's", "LANGUAGE=nl ", "", "Play", "the game speaks English"},
      {"an unknown code", "", "--language xx ", "Play", "No catalogue for --language \"xx\""},
      {"not a code", "", "--language ../de ", "Play", "is not a language code"},
      {"a damaged catalogue", "", "--language nl ", "Play", "does not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::TempDir dir;
    // A catalogue that is not one, where the game looks after its own folder.
    const auto nl = dir / "data" / "locale" / "nl" / "LC_MESSAGES";
    std::filesystem::create_directories(nl);
    e2e::WriteFile(nl / "tripeaks.mo", "this is no catalogue");
    const std::string env = c.env + "XDG_DATA_HOME=" + (dir / "data").string() + " ";
    auto r = e2e::Run(c.args + "--scene TitleScene --frames 8 --dump-state " + (dir / "d.json").string(), dir, env);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(LabelOf(e2e::ReadJson(dir / "d.json"), "PlayButton"), c.play);
    if (*c.logSays) {
      EXPECT_NE(r.output.find(c.logSays), std::string::npos) << r.output;
    }
  }
}

}  // namespace
