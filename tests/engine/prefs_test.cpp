#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <functional>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/folder_lock.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;
using eng::FilePrefStorage;
using eng::PrefStore;

namespace {

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("tripeaks_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.json";
    eng::log::ClearCaptured();
    eng::log::SetCapture(true);
  }
  void TearDown() override {
    eng::log::SetCapture(false);
    eng::log::ClearCaptured();
    fs::remove_all(dir);
  }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Every name in the folder other than prefs.json.
  std::set<std::string> Others() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != "prefs.json") names.insert(e.path().filename().string());
    return names;
  }

  fs::path dir;
  fs::path file;
};

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// GCC 12 reports a memcpy overlap inside std::string here that cannot happen (its
// bug 105651, short strings built from literals); the silencing ends below.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
TEST_F(PrefsTest, EveryTypeRoundTripsThroughTheDiskExactly) {
  using L = std::numeric_limits<float>;
  const float floats[] = {0.1f, 1.0f / 3, -0.0f, L::denorm_min(), L::max(), -L::infinity(), L::quiet_NaN()};
  const std::string keys[] = {"", "a \"quoted\" \\ key", "ключ/with.dots", std::string("nul\0in", 6),
                              "\xff\xfe not utf-8"};
  const std::string texts[] = {"", "true", "line\nbreak \"q\" \u00e9", std::string("\x00\x80\xff", 3)};

  fs::path nested = dir / "not" / "yet" / "prefs.json";  // folders made on save
  {
    PrefStore s(nested);
    s.SetInt("min", std::numeric_limits<int>::min());
    s.SetInt("max", std::numeric_limits<int>::max());
    for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(keys); ++i) s.SetString(keys[i], texts[i % std::size(texts)]);
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(s.dirty());
  }
  PrefStore r(nested);
  EXPECT_EQ(r.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(r.GetInt("max"), std::numeric_limits<int>::max());
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(Bits(r.GetFloat("f" + std::to_string(i), 7)), Bits(floats[i])) << i;
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_TRUE(r.HasKey(keys[i])) << i;
    EXPECT_EQ(r.GetString(keys[i], "d"), texts[i % std::size(texts)]) << i;
  }
  EXPECT_FALSE(r.HasKey("gone"));
  // A key of another type reads as the default.
  EXPECT_EQ(r.GetInt("f0", 42), 42);
  EXPECT_EQ(r.GetFloat("min", 2.5f), 2.5f);
  EXPECT_EQ(r.GetString("max", "d"), "d");
  EXPECT_EQ(r.GetInt(keys[0], -1), -1);
  EXPECT_EQ(eng::log::Captured(), "");

  r.DeleteKey("min");
  ASSERT_TRUE(r.Save());
  EXPECT_FALSE(PrefStore(nested).HasKey("min"));
  // Only prefs.json: no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(nested.parent_path()), fs::directory_iterator()), 1);
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheStoreStartsWithDefaults) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated", R"({"version":1,"values":{"a":{"t":"i","v":3}},"b":{"t":"s","v":"te)"},
      {"empty", ""},
      {"garbage bytes", std::string("\x00\xff\x13\x89PNG garbage", 16)},
      {"not an object", "[1,2,3]"},
      {"no values", R"({"version":1})"},
      {"unknown version", R"({"version":99,"values":{}})"},
      {"nested past any file the store writes", std::string(2000, '[') + std::string(2000, ']')},
      // (A file with some bad entries keeps the others: OneBadEntryKeepsEveryOtherEntry.)
  };
  // All cases share one folder within the same second: each set-aside file must
  // get its own name rather than replace the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(file, c.bytes);
    std::set<std::string> before = Others();
    eng::log::ClearCaptured();

    PrefStore s(file);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 7), 7);
    EXPECT_FALSE(fs::exists(file));

    std::set<std::string> after = Others();
    ASSERT_EQ(after.size(), before.size() + 1);
    std::string aside;
    for (const auto& n : after)
      if (!before.count(n)) aside = n;
    EXPECT_EQ(aside.rfind("prefs.json.damaged-", 0), 0u) << aside;
    EXPECT_EQ(Read(dir / aside), c.bytes);
    const std::string& log = eng::log::Captured();
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;
    EXPECT_NE(log.find((dir / aside).string()), std::string::npos) << log;

    // The store works normally afterwards.
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(PrefStore(file).GetInt("a"), 1);
    fs::remove(file);
  }
}

using Issue = PrefStore::LoadIssue;

// A file with some entries that do not read (an integer stored as a string, a
// number out of range, an unknown type) keeps every other entry; a copy of the
// file as it was is set aside and the file is rewritten with what was kept.
TEST_F(PrefsTest, OneBadEntryKeepsEveryOtherEntry) {
  const std::string good = R"("world1wins":{"t":"i","v":3},"name":{"t":"s","v":"Ann"})";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"an integer stored as a string", R"({"version":1,"values":{"world1loses":{"t":"i","v":"4"},)" + good + "}}"},
      {"an integer out of range", R"({"version":1,"values":{"world1loses":{"t":"i","v":4294967296},)" + good + "}}"},
      {"an unknown type", R"({"version":1,"values":{"world1loses":{"t":"q","v":1},)" + good + "}}"},
      {"a float that is not one", R"({"version":1,"values":{"world1loses":{"t":"f","v":"fast"},)" + good + "}}"},
      {"a hex key that is not hex",
       R"({"version":1,"values":{)" + good + R"(},"hexKeys":{"zz":{"t":"i","v":1}}})"},
      {"hex keys that are not an object", R"({"version":1,"values":{)" + good + R"(},"hexKeys":[1]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(file, c.bytes);
    std::set<std::string> before = Others();
    {
      PrefStore s(file);
      EXPECT_EQ(s.GetInt("world1wins"), 3);
      EXPECT_EQ(s.GetString("name"), "Ann");
      EXPECT_FALSE(s.HasKey("world1loses"));
      EXPECT_TRUE(s.canSave());
      EXPECT_EQ(s.loadReport().issue, Issue::SetAside);
      EXPECT_TRUE(s.loadReport().keptEntries);
      EXPECT_EQ(s.loadReport().damagedEntries, 1);
      EXPECT_FALSE(s.dirty()) << "what was kept is written back at once";
    }
    std::set<std::string> after = Others();
    ASSERT_EQ(after.size(), before.size() + 1);
    std::string aside;
    for (const auto& n : after)
      if (!before.count(n)) aside = n;
    EXPECT_EQ(Read(dir / aside), c.bytes) << "the copy is the file as it was";
    PrefStore again(file);
    EXPECT_EQ(again.loadReport().issue, Issue::None) << "the damage is not met twice";
    EXPECT_EQ(again.GetInt("world1wins"), 3);
  }
}

// Files the store cannot read are left exactly as they are, and nothing is saved
// over them; far too large or deeply nested contents are set aside whole. None of
// them blocks or swamps the reader.
TEST_F(PrefsTest, OddAndUnreadableFilesAreLeftAloneOrSetAsideQuickly) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    Issue issue;
    bool setAside;
  } cases[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, Issue::NotSaving, false},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, Issue::NotSaving, false},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, Issue::NotSaving, false},
      {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, Issue::NotSaving, false},
      {"16 MB of brackets", [](const fs::path& f) { Write(f, std::string(16 << 20, '[')); }, Issue::SetAside, true},
      {"900 KB of brackets", [](const fs::path& f) { Write(f, std::string(900 << 10, '[')); }, Issue::SetAside, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file);
    const auto kind = fs::symlink_status(file).type();
    eng::log::ClearCaptured();
    const auto t0 = std::chrono::steady_clock::now();
    PrefStore s(file);
    s.SetInt("a", 1);
    const bool saved = s.Save();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(s.loadReport().issue, c.issue);
    EXPECT_NE(eng::log::Captured().find(file.string()), std::string::npos) << eng::log::Captured();
    if (c.setAside) {
      EXPECT_TRUE(saved);
      EXPECT_EQ(Others().size(), 1u);
      EXPECT_EQ(PrefStore(file).GetInt("a"), 1);
    } else {
      EXPECT_FALSE(saved);
      EXPECT_FALSE(s.canSave());
      EXPECT_TRUE(Others().empty());
      EXPECT_EQ(fs::symlink_status(file).type(), kind) << "left as it was";
    }
  }
}

// Through storage in memory: an I/O error, and no room for the set-aside copy.
TEST(PrefsStorage, AFileThatCannotBeReadOrSetAsideIsKeptAndNothingIsSaved) {
  const std::string partly = R"({"version":1,"values":{"a":{"t":"i","v":"x"},"b":{"t":"i","v":2}}})";
  const std::string broken = R"({"version":1,"values":)";
  const struct {
    const char* name;
    std::string bytes;
    bool failReads, failSetAside;
    int b;
  } cases[] = {
      {"an I/O error", partly, true, false, 0},
      {"no room for the copy of a partly damaged file", partly, false, true, 2},
      {"no room to set a damaged file aside", broken, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto storage = std::make_shared<eng::MemoryPrefStorage>();
    storage->bytes = c.bytes;
    storage->failReads = c.failReads;
    storage->failSetAside = c.failSetAside;
    PrefStore s(storage);
    EXPECT_EQ(s.GetInt("b"), c.b);
    EXPECT_EQ(s.loadReport().issue, Issue::NotSaving);
    s.SetInt("c", 3);
    EXPECT_FALSE(s.Save());
    s.Tick(100);
    EXPECT_EQ(storage->bytes, c.bytes);
    EXPECT_EQ(storage->writes, 0);
    EXPECT_TRUE(storage->setAside.empty());
  }
}

// A child process takes the lock on `dir` and holds it until the returned function
// is called; the child ends then.
std::function<void()> HoldLockInAnotherProcess(const fs::path& dir) {
  int ready[2], done[2];
  if (::pipe(ready) != 0 || ::pipe(done) != 0) return [] {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    auto lock = eng::FolderLock::Acquire(dir);
    char c = lock->held() ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  (void)!::read(ready[0], &c, 1);
  EXPECT_EQ(c, 'y') << "the child could not take the lock";
  return [=] {
    char x = 'x';
    (void)!::write(done[1], &x, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  };
}

// Two copies of the game on one folder: the second reads what the first stored,
// keeps its own changes in memory and writes nothing, not even the tidying of
// the first one's temporary files.
TEST_F(PrefsTest, ASecondCopyOnTheFolderReadsButSavesNothing) {
  {
    PrefStore first(file);
    first.SetInt("world1loses", 3);
    ASSERT_TRUE(first.Save());
  }
  const std::string stored = Read(file);
  Write(dir / "prefs.json.tmp-Ab12Cd", "half a save");
  auto release = HoldLockInAnotherProcess(dir);
  {
    PrefStore second(file);
    EXPECT_EQ(second.loadReport().issue, Issue::OtherCopy);
    EXPECT_FALSE(second.canSave());
    EXPECT_EQ(second.GetInt("world1loses"), 3);
    second.SetInt("world1loses", 4);
    EXPECT_FALSE(second.Save());
    EXPECT_NE(eng::log::Captured().find("another copy"), std::string::npos) << eng::log::Captured();
  }
  EXPECT_EQ(Read(file), stored);
  EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-Ab12Cd")) << "another copy's save may be under way";
  release();

  // Once the other copy has ended, the next start is the writer and tidies up.
  PrefStore third(file);
  EXPECT_EQ(third.loadReport().issue, Issue::None);
  EXPECT_TRUE(Others().empty()) << "stale temporary files are removed";
  third.SetInt("world1loses", 4);
  EXPECT_TRUE(third.Save());
  EXPECT_EQ(PrefStore(file).GetInt("world1loses"), 4);
}

TEST_F(PrefsTest, FailedWriteKeepsThePreviousFile) {
  {
    PrefStore s(file);
    s.SetString("k", "old");
    ASSERT_TRUE(s.Save());
  }
  const std::string old = Read(file);

  // A file size limit makes the write fail the way a full disk does, even as root.
  // (While it holds, a log line to a stderr redirected into a big file may be lost;
  // the captured copy is what the test reads.)
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

  PrefStore s(file);
  s.SetString("k", std::string(4096, 'x'));
  bool saved1 = s.Save();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved1);
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(Read(file), old);
  EXPECT_TRUE(Others().empty()) << "temporary file left behind";
  EXPECT_NE(eng::log::Captured().find(file.string()), std::string::npos) << eng::log::Captured();

  // Once the disk has room again the change still goes out.
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(PrefStore(file).GetString("k"), std::string(4096, 'x'));
}

TEST_F(PrefsTest, UnwritableFolderFailsTheSave) {
  Write(dir / "blocker", "a regular file");
  fs::path bad = dir / "blocker" / "prefs.json";
  PrefStore s(bad);  // nothing to load there, and nothing to complain about
  EXPECT_EQ(eng::log::Captured(), "");
  s.SetInt("a", 1);
  EXPECT_FALSE(s.Save());
  EXPECT_NE(eng::log::Captured().find(bad.string()), std::string::npos) << eng::log::Captured();
  EXPECT_EQ(Read(dir / "blocker"), "a regular file");
}

TEST_F(PrefsTest, TickSavesOneSecondAfterTheFirstChange) {
  PrefStore s(file);
  s.Tick(10.0);
  s.SetInt("a", 1);
  for (double t = 10.0; t < 10.95; t += 1.0 / 60) {
    s.Tick(t);
    s.SetInt("a", s.GetInt("a") + 1);  // a burst of changes
  }
  EXPECT_FALSE(fs::exists(file));
  s.Tick(11.01);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(PrefStore(file).GetInt("a"), s.GetInt("a"));

  // No changes: frames go by without writing.
  fs::remove(file);
  for (double t = 11.0; t < 14.0; t += 1.0 / 60) s.Tick(t);
  EXPECT_FALSE(fs::exists(file));

  // Setting a value to what it already is is not a change either.
  s.SetInt("a", s.GetInt("a"));
  s.Tick(20.0);
  EXPECT_FALSE(fs::exists(file));

  s.SetString("b", "x");
  s.Tick(20.5);
  EXPECT_FALSE(fs::exists(file));
  s.Tick(21.0);
  EXPECT_EQ(PrefStore(file).GetString("b"), "x");
}

TEST_F(PrefsTest, DefaultFileFollowsXdgDataHome) {
  auto get = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "\x01unset";
  };
  auto put = [](const char* name, const std::string& v) {
    if (v == "\x01unset")
      unsetenv(name);
    else
      setenv(name, v.c_str(), 1);
  };
  const std::string xdg = get("XDG_DATA_HOME"), home = get("HOME");
  const struct {
    std::string xdg, home;
    fs::path want;
  } cases[] = {
      {"/data", "/home/p", "/data/tripeaks/prefs.json"},
      {"\x01unset", "/home/p", "/home/p/.local/share/tripeaks/prefs.json"},
      {"", "/home/p", "/home/p/.local/share/tripeaks/prefs.json"},
      {"relative/dir", "/home/p", "/home/p/.local/share/tripeaks/prefs.json"},
  };
  for (const auto& c : cases) {
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(FilePrefStorage::DefaultFile("tripeaks"), c.want) << c.xdg;
  }
  put("XDG_DATA_HOME", xdg);
  put("HOME", home);
}

}  // namespace

namespace {

// Through the engine, on storage in memory: what a crash would leave at each moment.
TEST(PrefsStorage, ACrashLeavesTheLastSavedValuesAndAFullDiskLosesNothing) {
  auto storage = std::make_shared<eng::MemoryPrefStorage>();
  auto saved = [&](const char* key) { return PrefStore(storage).GetInt(key, -1); };
  {
    eng::EngineOptions o;
    o.prefsStorage = storage;
    testing_support::TestEngine e(o);
    eng::PlayerPrefs::SetInt("a", 1);
    e.Run(0.5);
    EXPECT_FALSE(storage->bytes.has_value()) << "a burst of changes is written once, a moment later";
    e.Run(0.6);
    EXPECT_EQ(saved("a"), 1);

    storage->failWrites = true;
    eng::PlayerPrefs::SetInt("a", 2);
    e.Run(2);
    EXPECT_EQ(saved("a"), 1) << "a failed write keeps what was stored";
    storage->failWrites = false;
    e.Run(10);
    EXPECT_EQ(saved("a"), 2) << "and is tried again";
    eng::PlayerPrefs::SetInt("b", 3);
    e->ApplicationPause(true);
    EXPECT_EQ(saved("b"), 3) << "going to the background saves at once";
  }  // gone without quitting

  storage->bytes = "{\"version\": 1, \"values\": {\"a\": ";  // cut off mid-write by some other program
  PrefStore damaged(storage);
  EXPECT_EQ(damaged.GetInt("a", 7), 7);
  ASSERT_EQ(storage->setAside.size(), 1u);
  EXPECT_EQ(storage->setAside[0].substr(0, 12), "{\"version\": ");
}

}  // namespace
