// The player's stored data under stress, through the real executable: damaged and
// odd preference files (what the player keeps, what is set aside, what the first
// screen says), two copies on one folder, a file size limit, and output files
// that cannot be written.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

namespace fs = std::filesystem;

// A stored consent keeps the question off the first screen.
const std::string kConsent = R"("GDPR_npa":{"t":"s","v":"npa"},"hasSeenTutorial":{"t":"i","v":1})";

std::string Prefs(const std::string& entries) { return R"({"version":1,"values":{)" + entries + "}}"; }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The run of e2e::Run, in a shell that first applies `limits` (e.g. "ulimit -f 8")
// and never for more than a minute: a reader that blocks fails the test instead
// of hanging it.
e2e::RunResult RunLimited(const std::string& limits, const std::string& args, const e2e::TempDir& dir) {
  const std::string log = (dir / "run.log").string(), status = (dir / "status").string();
  fs::remove(status);
  // The output goes through a pipe, so that the limit does not cut the log short.
  const std::string inner = (limits.empty() ? "" : limits + "; ") + e2e::Exe().string() + " --headless --prefs-dir " +
                            (dir / "prefs").string() + " " + args + "; echo $? >" + status;
  const std::string cmd =
      e2e::SanitizerEnv() + "timeout 60 sh -c '" + inner + "' 2>&1 | cat >" + log;
  e2e::RunResult r;
  (void)std::system(cmd.c_str());
  std::ifstream in(status);
  if (!(in >> r.status)) r.status = -1;  // killed by the time limit
  r.output = ReadAll(log);
  return r;
}

std::string Notice(const nlohmann::json& dump) {
  return dump["components"]["FirstScreenController"].value("dataNotice", "");
}

std::vector<std::string> SetAside(const fs::path& prefs) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(prefs))
    if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) out.push_back(e.path().string());
  return out;
}

// Each damaged or odd file: what the player keeps, what is set aside, what the
// first screen says. The healthy file is the control: no notice.
TEST(PlayerData, DamagedAndOddPreferenceFilesAreKeptOrSetAsideAndTheFirstScreenSaysSo) {
  const std::string oneBad = Prefs(R"("world1loses":{"t":"i","v":"4"},"world1wins":{"t":"i","v":3},)" + kConsent);
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* notice;  // "" for none
    int wins;            // world1wins in prefs.json after the run; -1: the file is left as it was
    bool setAside;
  } cases[] = {
      {"a healthy file", [](const fs::path& f) { e2e::WriteFile(f, Prefs(R"("world1wins":{"t":"i","v":3},)" + kConsent)); },
       "", 3, false},
      {"an integer stored as a string", [&](const fs::path& f) { e2e::WriteFile(f, oneBad); },
       "Some of your saved data was damaged and has been set aside.\nEverything else is kept.", 3, true},
      {"not JSON", [](const fs::path& f) { e2e::WriteFile(f, "{\"version\":1,\"values\":{\"world1wins\":"); },
       "Your saved data was damaged and has been set aside.\nThe game starts afresh.", 0, true},
      {"16 MB of brackets", [](const fs::path& f) { e2e::WriteFile(f, std::string(16 << 20, '[')); },
       "Your saved data was damaged and has been set aside.\nThe game starts afresh.", 0, true},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "Your saved data cannot be read, so it is left as it is.\nNothing will be saved this time.", -1, false},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "Your saved data cannot be read, so it is left as it is.\nNothing will be saved this time.", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::TempDir dir;
    fs::create_directories(dir / "prefs");
    const fs::path file = dir / "prefs" / "prefs.json";
    c.make(file);
    const std::string before = fs::is_regular_file(fs::symlink_status(file)) ? ReadAll(file) : "";
    const auto kind = fs::symlink_status(file).type();
    auto r = RunLimited("", "--frames 5 --dump-state " + (dir / "first.json").string(), dir);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Notice(e2e::ReadJson(dir / "first.json")), c.notice);
    if (*c.notice) {
      EXPECT_NE(r.output.find(file.string()), std::string::npos) << "the log names the file";
    }

    const auto aside = SetAside(dir / "prefs");
    ASSERT_EQ(aside.size(), c.setAside ? 1u : 0u);
    if (c.setAside) {
      EXPECT_EQ(ReadAll(aside[0]), before) << "set aside exactly as it was";
    }
    if (c.wins < 0) {
      EXPECT_EQ(fs::symlink_status(file).type(), kind) << "left as it was";
    } else {
      const auto prefs = e2e::ReadJson(file);
      ASSERT_FALSE(prefs.is_discarded());
      EXPECT_EQ(prefs["values"].contains("world1wins") ? prefs["values"]["world1wins"]["v"].get<int>() : 0, c.wins);
      EXPECT_FALSE(prefs["values"].contains("world1loses"));
    }
  }
}

// Two copies on one folder: while another holds it (the test stands in for the
// first copy, with the same lock), this one says so on its first screen, plays,
// and saves nothing; the next copy alone saves its loss over the first's record.
TEST(PlayerData, ASecondCopyOnTheSameFolderSaysSoAndSavesNothing) {
  e2e::TempDir dir;
  fs::create_directories(dir / "prefs");
  const fs::path file = dir / "prefs" / "prefs.json";
  e2e::WriteFile(file, Prefs(R"("world1loses":{"t":"i","v":3},)" + kConsent));
  const std::string stored = ReadAll(file);

  const int held = ::open((dir / "prefs").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  auto r = RunLimited("", "--frames 5 --dump-state " + (dir / "first.json").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Notice(e2e::ReadJson(dir / "first.json")), "The game is already running.\nThis copy will not save your progress.");

  // A random deal lost by drawing the whole stock (as the game screen's own test).
  const std::string common = "--scene B1 --random-deal --seed 9 --fixed-dt 0.05 ";
  e2e::WriteFile(dir / "look.txt", "frames 20\ndump " + (dir / "deal.json").string() + "\nquit\n");
  r = RunLimited("", common + "--script " + (dir / "look.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto stock = e2e::ReadJson(dir / "deal.json")["components"]["TripeaksGame"]["stock"].get<std::vector<std::string>>();
  ASSERT_FALSE(stock.empty());
  std::string script = "frames 20\n";
  for (const std::string& card : stock) script += "click " + card + "\nframes 45\n";
  script += "frames 60\ndump " + (dir / "end.json").string() + "\nquit\n";
  e2e::WriteFile(dir / "lose.txt", script);
  r = RunLimited("", common + "--script " + (dir / "lose.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(e2e::ReadJson(dir / "end.json")["components"]["GameScreenController"]["statistics"]["loses"], 4)
      << "the copy counts its loss in memory";
  EXPECT_EQ(ReadAll(file), stored) << "and writes nothing over the first copy's file";

  ::close(held);
  r = RunLimited("", common + "--script " + (dir / "lose.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(e2e::ReadJson(file)["values"]["world1loses"]["v"], 4);
}

// A file size limit: the game is not killed at its first save (the signal is
// ignored, the save fails and keeps the old file), and a screenshot or dump that
// cannot be written whole fails the run and leaves no partial file.
TEST(PlayerData, AFileSizeLimitFailsTheWritesWithoutKillingTheGameOrLeavingPartialFiles) {
  e2e::TempDir dir;
  fs::create_directories(dir / "prefs");
  const fs::path file = dir / "prefs" / "prefs.json";
  // Larger than the limit once rewritten, as any save would.
  e2e::WriteFile(file, Prefs(R"("note":{"t":"s","v":")" + std::string(12000, 'n') + "\"}," + kConsent));
  const std::string stored = ReadAll(file);
  // --random-deal stores the kind of deal: a change to save at the end.
  auto r = RunLimited("ulimit -f 8", "--random-deal --frames 5 --screenshot " + (dir / "shot.png").string(), dir);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write the screenshot"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("could not save preferences"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
  EXPECT_EQ(ReadAll(file), stored);
  for (const auto& e : fs::directory_iterator(dir / "prefs"))
    EXPECT_EQ(e.path().filename(), "prefs.json") << "no temporary file is left";
}

TEST(PlayerData, OutputsThatCannotBeWrittenFailTheRun) {
  e2e::TempDir dir;
  const struct {
    const char* name;
    std::string args;
    const char* message;
  } cases[] = {
      {"--screenshot on a full disk", "--frames 2 --screenshot /dev/full", "cannot write the screenshot /dev/full"},
      {"--dump-state on a full disk", "--frames 2 --dump-state /dev/full", "cannot write /dev/full"},
      {"the script's screenshot", "--script " + (dir / "shot.txt").string(), "cannot write the screenshot \"/dev/full\""},
      {"the script's dump", "--script " + (dir / "dump.txt").string(), "cannot write \"/dev/full\""},
  };
  e2e::WriteFile(dir / "shot.txt", "frames 2\nscreenshot /dev/full\n");
  e2e::WriteFile(dir / "dump.txt", "frames 2\ndump /dev/full\n");
  for (const auto& c : cases) {
    auto r = RunLimited("", c.args, dir);
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << "\n" << r.output;
  }
}

}  // namespace
