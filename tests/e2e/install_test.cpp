// An installed copy: `cmake --install` into a fresh prefix, then the game started
// from elsewhere finds its data there and nowhere else, and keeps its preferences
// where a copy run from the build folder keeps them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Installs the build into DIR/prefix; false when `cmake --install` fails.
bool Install(const e2e::TempDir& dir) {
  const std::string install = std::string(TRIPEAKS_CMAKE) + " --install " + TRIPEAKS_BINARY_DIR + " --prefix " +
                              (dir / "prefix").string() + " >" + (dir / "install.log").string() + " 2>&1";
  return std::system(install.c_str()) == 0;
}

// Every file under a folder with its time of last change.
std::map<std::string, fs::file_time_type> Files(const fs::path& root) {
  std::map<std::string, fs::file_time_type> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    out[fs::relative(e.path(), root).string()] = e.last_write_time();
  return out;
}

TEST(Install, AnInstalledCopyStartsFromItsPrefixAndFindsItsAssets) {
  e2e::TempDir dir;
  const fs::path prefix = dir / "prefix";
  ASSERT_TRUE(Install(dir)) << ReadText(dir / "install.log");
  for (const char* f : {"bin/tripeaks", "share/tripeaks/assets/boards/B1.txt", "share/applications/tripeaks.desktop",
                        "share/icons/hicolor/256x256/apps/tripeaks.png", "share/man/man6/tripeaks.6.gz",
                        "share/doc/tripeaks/copyright", "share/doc/tripeaks/changelog.gz"})
    EXPECT_TRUE(fs::exists(prefix / f)) << f;
  EXPECT_TRUE(e2e::ReadPng(prefix / "share/icons/hicolor/256x256/apps/tripeaks.png").loaded);
  // The icon in every size a desktop asks for, each as large as its folder says,
  // and the scalable one.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const e2e::Picture icon = e2e::ReadPng(prefix / "share/icons/hicolor" / folder / "apps/tripeaks.png");
    EXPECT_TRUE(icon.loaded) << folder;
    EXPECT_EQ(icon.width, size) << folder;
    EXPECT_EQ(icon.height, size) << folder;
    EXPECT_GT(icon.distinctColours, 2) << folder;
  }
  const std::string svg = ReadText(prefix / "share/icons/hicolor/scalable/apps/tripeaks.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
  // One software-centre entry, naming the menu entry it launches.
  std::vector<fs::path> metainfo;
  for (const auto& e : fs::directory_iterator(prefix / "share/metainfo")) metainfo.push_back(e.path());
  ASSERT_EQ(metainfo.size(), 1u);
  EXPECT_TRUE(metainfo[0].string().ends_with(".metainfo.xml")) << metainfo[0];
  EXPECT_NE(ReadText(metainfo[0]).find("<launchable type=\"desktop-id\">tripeaks.desktop</launchable>"),
            std::string::npos);

  // Started from another folder, with the XDG folders pointing at nothing, the only
  // data it can find is its prefix's.
  const fs::path log = dir / "run.log";
  const std::string run = "cd " + dir.path.string() + " && XDG_DATA_HOME=" + (dir / "nodata").string() +
                          " XDG_DATA_DIRS=" + (dir / "nodata").string() +
                          " " + e2e::SanitizerEnv() + (prefix / "bin/tripeaks").string() +
                          " --headless --scene B1 --frames 5 --prefs-dir " + (dir / "prefs").string() + " >" +
                          log.string() + " 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0);
  std::ifstream in(log);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(output.find("No assets folder"), std::string::npos) << output;
  EXPECT_EQ(output.find("using the classic three peaks"), std::string::npos) << output;
}

// The page the install puts in share/man/man6, as the build made it.
TEST(Install, TheManualPageListsEverySwitchOfHelpAndReadsWithoutWarnings) {
  e2e::TempDir dir;
  ASSERT_EQ(std::system((e2e::SanitizerEnv() + e2e::Exe().string() + " --help >" + (dir / "help.txt").string()).c_str()),
            0);
  const std::string help = ReadText(dir / "help.txt");
  const fs::path page = dir / "tripeaks.6";
  ASSERT_EQ(std::system(("gzip -dc " + (fs::path(TRIPEAKS_BINARY_DIR) / "man/tripeaks.6.gz").string() + " >" +
                         page.string()).c_str()),
            0);
  const std::string roff = ReadText(page);
  EXPECT_TRUE(roff.starts_with(".TH TRIPEAKS 6 ")) << roff.substr(0, 80);

  // Each switch at the start of a --help line, as the page spells it in bold.
  std::set<std::string> switches;
  const std::regex line(R"(^\s+(-\w)?,?(--[a-z][a-z-]*))", std::regex::multiline);
  for (std::sregex_iterator m(help.begin(), help.end(), line), end; m != end; ++m) {
    if ((*m)[1].matched) switches.insert((*m)[1]);
    switches.insert((*m)[2]);
  }
  ASSERT_GT(switches.size(), 15u) << help;
  for (const std::string& s : switches) {
    std::string bold = "\\fB";
    for (char c : s) bold += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(roff.find(bold + "\\fR"), std::string::npos) << s << " is in --help but not in the manual page";
  }

  // groff's warnings (a wrong escape, a bad macro) are what lintian reports.
  const fs::path warnings = dir / "warnings.txt";
  ASSERT_EQ(std::system(("MANWIDTH=80 man --warnings -l " + page.string() + " >" + (dir / "page.txt").string() +
                         " 2>" + warnings.string()).c_str()),
            0);
  EXPECT_EQ(ReadText(warnings), "");
  EXPECT_NE(ReadText(dir / "page.txt").find("--prefs-dir"), std::string::npos);
}

// A player who installed the game and one who runs it from the build folder keep
// their preferences and stored deals in the same data folder, and neither writes
// beside its executable.
TEST(Install, TheInstalledAndTheBuiltCopyKeepTheirDataInTheSameXdgFolder) {
  e2e::TempDir dir;
  const fs::path prefix = dir / "prefix";
  ASSERT_TRUE(Install(dir)) << ReadText(dir / "install.log");
  const auto installed = Files(prefix);
  fs::create_directories(dir / "run");
  const fs::path data = dir / "home/.local/share/tripeaks";
  const std::string board = " --headless --scene B1 --random-deal --fixed-dt 0.05 ";

  // The built copy, with only HOME to go by: ~/.local/share/tripeaks.
  e2e::WriteFile(dir / "first.txt", "frames 20\nquit\n");
  std::string run = "cd " + (dir / "run").string() + " && env -u XDG_DATA_HOME HOME=" + (dir / "home").string() +
                    " " + e2e::SanitizerEnv() + e2e::Exe().string() + board + "--seed 11 --script " +
                    (dir / "first.txt").string() + " >" + (dir / "first.log").string() + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << ReadText(dir / "first.log");
  ASSERT_TRUE(fs::exists(data / "prefs.json")) << ReadText(dir / "first.log");
  ASSERT_TRUE(fs::exists(data / "deal-world1.json"));
  const std::string dealt = ReadText(data / "deal-world1.json");

  // The installed copy, another HOME but XDG_DATA_HOME naming the first one's data
  // folder: it continues the deal the built copy stored, and stores it back there.
  e2e::WriteFile(dir / "second.txt", "frames 20\ndump " + (dir / "second.json").string() + "\nframes 40\nquit\n");
  run = "cd " + (dir / "run").string() + " && HOME=" + (dir / "otherhome").string() +
        " XDG_DATA_HOME=" + (dir / "home/.local/share").string() + " " + e2e::SanitizerEnv() +
        (prefix / "bin/tripeaks").string() + board + "--seed 99 --script " + (dir / "second.txt").string() + " >" +
        (dir / "second.log").string() + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << ReadText(dir / "second.log");
  const nlohmann::json second = e2e::ReadJson(dir / "second.json");
  EXPECT_TRUE(second["components"]["TripeaksGame"]["resumed"]) << ReadText(dir / "second.log");
  EXPECT_NE(ReadText(data / "deal-world1.json"), dealt);
  EXPECT_FALSE(fs::exists(dir / "otherhome/.local/share/tripeaks"));

  // Nothing beside either executable, under the prefix, or in the folder they ran in.
  EXPECT_EQ(Files(prefix), installed);
  EXPECT_TRUE(fs::is_empty(dir / "run"));
  for (const char* f : {"prefs.json", "deal-world1.json"}) EXPECT_FALSE(fs::exists(fs::path(TRIPEAKS_BINARY_DIR) / f)) << f;
}

}  // namespace
