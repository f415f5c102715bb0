// The desktop browser layer: the quick check, the fallback to shipped pages as
// file addresses, and "open until the game window has the focus again".
#include <gtest/gtest.h>

#include <fstream>

#include "support/memory_web_client.h"
#include "platform/desktop/desktop_browser.h"
#include "platform/desktop/compose_table.h"
#include "platform/desktop/desktop_url_opener.h"

namespace {

struct BrowserFixture : ::testing::Test {
  // The process id keeps test processes running side by side from sharing, and deleting, each
  // other's pages.
  std::filesystem::path pages = std::filesystem::temp_directory_path() / ("tripeaks-pages-" + std::to_string(::getpid()));
  // Answers come from memory and the opener only records addresses, so these tests neither use the
  // network nor start a real browser.
  std::shared_ptr<eng::MemoryWebClient> web = std::make_shared<eng::MemoryWebClient>();
  std::shared_ptr<eng::RecordingUrlOpener> opener = std::make_shared<eng::RecordingUrlOpener>();
  std::unique_ptr<platform::DesktopBrowser> browser;
  std::vector<std::string> errors;
  int closed = 0;

  void SetUp() override {
    std::filesystem::create_directories(pages / "with space");
    std::ofstream(pages / "noConnection.html") << "offline";
    std::ofstream(pages / "with space" / "x.html") << "x";
    Make(web);
  }
  void TearDown() override { std::filesystem::remove_all(pages); }
  // Replaces the browser and subscribes again, since the subscriptions belong to the browser
  // object. An empty folder means the fixture's own pages. The error list and the closed count are
  // not reset here; a test that calls this repeatedly clears them itself.
  void Make(std::shared_ptr<eng::WebClient> client, std::filesystem::path dir = {}) {
    browser = std::make_unique<platform::DesktopBrowser>(client, opener, dir.empty() ? pages : dir);
    browser->onBrowserFinishedLoadingWithError.Subscribe(
        [this](const std::string& url, const std::string& error) { errors.push_back(url + " | " + error); });
    browser->onBrowserClosed.Subscribe([this] { ++closed; });
  }
};

TEST_F(BrowserFixture, APageThatLoadsOpensAndCountsAsOpenUntilTheFocusComesBack) {
  web->responder = [](const eng::WebRequestOptions& o) -> std::optional<eng::WebResponse> {
    // The check only asks whether the page loads, so it must not request the content.
    EXPECT_FALSE(o.wantBody);
    return eng::OkResponse("");
  };
  browser->OpenURL("https://example.test/links/policy.html?app=id", {});
  EXPECT_TRUE(opener->opened().empty()) << "nothing opens before the check answers";
  // The answer is acted on in Update, not inside OpenURL.
  browser->Update();
  ASSERT_EQ(opener->opened(), std::vector<std::string>{"https://example.test/links/policy.html?app=id"});
  // The first true stands for the frames in which the game still has the focus because the browser
  // has not come up yet. It must not count as a return: the page closes only when the focus comes
  // back after having been lost.
  for (bool focus : {true, false, false}) {
    browser->SetWindowFocused(focus);
    browser->Update();
  }
  EXPECT_TRUE(browser->IsOpen());
  EXPECT_EQ(closed, 0);
  browser->SetWindowFocused(true);
  browser->Update();
  // A second update with the focus still there, to show that the closed event fires once and not
  // on each frame.
  browser->Update();
  EXPECT_FALSE(browser->IsOpen());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(BrowserFixture, AFailedCheckReportsTheErrorAndTheHandlerCanShowAShippedPage) {
  web->responder = [](const eng::WebRequestOptions&) { return eng::FailedResponse("HTTP status 500", 500); };
  // This handler opens the shipped page from inside the error event. The browser must notice that
  // a page was shown in the meantime and not report itself closed, hence the zero count at the
  // end.
  browser->onBrowserFinishedLoadingWithError.Subscribe(
      [this](const std::string&, const std::string&) { browser->OpenShippedPage("noConnection.html", {}); });
  browser->OpenURL("https://example.test/links/policy.html", {});
  browser->Update();
  EXPECT_EQ(errors, std::vector<std::string>{"https://example.test/links/policy.html | HTTP status 500"});
  ASSERT_EQ(opener->opened().size(), 1u);
  EXPECT_EQ(opener->opened()[0], "file://" + (pages / "noConnection.html").string());
  EXPECT_TRUE(browser->IsOpen());
  EXPECT_EQ(closed, 0);
}

TEST_F(BrowserFixture, WhatCannotBeShownEndsClosedWithoutOpeningAnything) {
  struct Case {
    const char* what;
    bool withWeb;
    std::string url;
  } cases[] = {{"no web client: no outside requests", false, "https://example.test/a"},
               {"not https", true, "http://example.test/a"},
               {"no server configured", true, "/links/policy.html?app=id"}};
  for (const Case& c : cases) {
    errors.clear();
    closed = 0;
    // The cast gives both branches a common type; a null client stands for a game that makes no
    // outside requests.
    Make(c.withWeb ? std::shared_ptr<eng::WebClient>(web) : nullptr);
    browser->OpenURL(c.url, {});
    browser->Update();
    EXPECT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(closed, 1) << c.what << ": nobody showed another page";
    EXPECT_FALSE(browser->IsOpen()) << c.what;
  }
  // Checked after all the cases: each address was turned down before any request was made, not
  // after a failed one.
  EXPECT_TRUE(web->requests.empty());
  EXPECT_TRUE(opener->opened().empty());
}

TEST_F(BrowserFixture, ShippedPagesAreFileAddressesOfPlainNamesOnly) {
  // With the subfolder as the page folder, "../noConnection.html" names a file that does exist, so
  // it is refused for its form and not because it is missing. The space in the folder name must
  // come out as %20.
  Make(web, pages / "with space");
  EXPECT_EQ(browser->ShippedPageAddress("x.html"), "file://" + pages.string() + "/with%20space/x.html");
  for (const char* bad : {"../noConnection.html", "", "..", "missing.html", "/etc/passwd"})
    EXPECT_EQ(browser->ShippedPageAddress(bad), "") << bad;
  browser->OpenURL("https://example.test/a", {});
  // No Update follows: a page name that is refused ends the pending opening at once, with one
  // closed event.
  browser->OpenShippedPage("../noConnection.html", {});
  EXPECT_TRUE(opener->opened().empty());
  EXPECT_EQ(closed, 1);
}

TEST_F(BrowserFixture, AShippedPageThePlatformCannotOpenClosesWithoutAnotherError) {
  opener->succeeds = false;
  web->responder = [](const eng::WebRequestOptions&) { return eng::FailedResponse("down"); };
  browser->onBrowserFinishedLoadingWithError.Subscribe(
      [this](const std::string&, const std::string&) { browser->OpenShippedPage("noConnection.html", {}); });
  browser->OpenURL("https://example.test/a", {});
  browser->Update();
  // Only the failed check is reported. The handler above opens the shipped page on every error, so
  // a second error for that page would call it again and again.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(browser->IsOpen());
}

TEST(DesktopUrlOpener, TakesOnlyWebFileAndStoreAddressesWithoutSpaces) {
  for (const char* ok : {"https://a.test/x?app=b", "file:///tmp/a%20b.html", "market://details?id=com.x"})
    EXPECT_TRUE(platform::DesktopUrlOpener::IsOpenable(ok)) << ok;
  // "-h" is refused because the address is handed to another program as an argument, where a
  // leading dash would read as an option.
  for (const char* bad : {"http://a.test", "-h", "javascript:alert(1)", "https://a.test/x y", "https://a\n", ""})
    EXPECT_FALSE(platform::DesktopUrlOpener::IsOpenable(bad)) << bad;
}

// The game skips the X compose table for itself only: the browser it starts sees
// the player's environment, with the player's own table when they named one.
TEST(DesktopUrlOpener, TheOpenerGetsThePlayersEnvironmentNotTheGamesComposeTable) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tripeaks-env-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "opener.sh", seen = dir / "seen.txt";
  {
    // The block closes the script before it is run; Linux refuses to execute a file that is still
    // open for writing.
    std::ofstream f(script);
    // The script records the variable and its first argument, joined by a bar.
    // ${XCOMPOSEFILE-unset} gives "unset" only when the variable does not exist, not when it is
    // empty. Writing to a .tmp file and then moving it means that the result file is complete as
    // soon as it exists, which the wait below relies on.
    f << "#!/bin/sh\nprintf '%s|%s' \"${XCOMPOSEFILE-unset}\" \"$1\" > " << seen.string() << ".tmp && mv "
      << seen.string() << ".tmp " << seen.string() << "\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* before = std::getenv("XCOMPOSEFILE");
  // Copied because the setenv calls below may invalidate the pointer from getenv. Afterwards the
  // pointer only tells whether the variable was set.
  const std::string kept = before ? before : "";
  const struct {
    const char* players;  // null: not set
    const char* game;     // what the game itself then reads
    const char* opener;   // what the program it starts reads
  } cases[] = {{nullptr, "/dev/null", "unset"}, {"/home/p/.XCompose", "/home/p/.XCompose", "/home/p/.XCompose"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.players ? k.players : "unset");
    if (k.players) setenv("XCOMPOSEFILE", k.players, 1);
    else unsetenv("XCOMPOSEFILE");
    platform::SkipComposeTable();
    ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), k.game);
    // A result left from the previous pass would end the wait at once and be read as this one's.
    std::filesystem::remove(seen);
    {
      platform::DesktopUrlOpener opener(script.string());
      ASSERT_TRUE(opener.Open("https://a.test/x"));
      // The script runs in its own process, so its result is polled for: 500 tries of 10 ms, at
      // most about 5 seconds.
      for (int i = 0; i < 500 && !std::filesystem::exists(seen); ++i) ::usleep(10000);
    }
    std::ifstream in(seen);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, std::string(k.opener) + "|https://a.test/x");
  }
  // The environment belongs to the whole process, so it is put back for the tests that run later.
  if (before) setenv("XCOMPOSEFILE", kept.c_str(), 1);
  else unsetenv("XCOMPOSEFILE");
  std::filesystem::remove_all(dir);
}

}  // namespace
