// An installed copy: `cmake --install` into a fresh prefix, then the game started
// from elsewhere finds its data there and nowhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

TEST(Install, AnInstalledCopyStartsFromItsPrefixAndFindsItsAssets) {
  e2e::TempDir dir;
  const fs::path prefix = dir / "prefix";
  const std::string install = std::string(TRIPEAKS_CMAKE) + " --install " + TRIPEAKS_BINARY_DIR + " --prefix " +
                              prefix.string() + " >" + (dir / "install.log").string() + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0);
  for (const char* f : {"bin/tripeaks", "share/tripeaks/assets/boards/B1.txt", "share/applications/tripeaks.desktop",
                        "share/icons/hicolor/256x256/apps/tripeaks.png"})
    EXPECT_TRUE(fs::exists(prefix / f)) << f;
  EXPECT_TRUE(e2e::ReadPng(prefix / "share/icons/hicolor/256x256/apps/tripeaks.png").loaded);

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

}  // namespace
