// The consent dialog in the real game, headless: against a local HTTPS server
// serving the repository's server/ folder, and with no server at all.
#include <gtest/gtest.h>

#include <regex>

#include "e2e_support.h"
#include "support/https_test_server.h"

namespace {

// A file that cannot be opened gives an empty string, which the caller notices when its pattern
// finds nothing.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The consent dialog's own dump, or null when there is no dialog.
const nlohmann::json* Dialog(const nlohmann::json& dump) {
  const nlohmann::json* o = e2e::FindObject(dump["objects"], "GDPRDialogController");
  if (!o || !o->contains("state")) return nullptr;
  return &(*o)["state"]["GDPRDialogController"];
}

// Frames with real-time pauses between them, so the answers of the local server
// (slow under a loaded machine) arrive whatever the speed of the headless run.
std::string WaitForServer(int rounds = 8) {
  // The default of 8 rounds gives the server 2 seconds of real time and the game 320 frames to
  // take in the answer.
  std::string s;
  for (int i = 0; i < rounds; ++i) s += "sleep 0.25\nframes 40\n";
  return s;
}

// Reads the preference file the game left on disk. An unreadable file and a missing key both count
// as "absent", so the result shows whether a choice was really written.
std::string StoredChoice(const e2e::TempDir& dir) {
  auto prefs = e2e::ReadJson(dir / "prefs" / "prefs.json");
  if (prefs.is_discarded() || !prefs["values"].contains("GDPR_npa")) return "absent";
  return prefs["values"]["GDPR_npa"]["v"];
}

// Follows one answer from the server's texts to the ad requests. The two dumps inside the script
// catch the state before and after the choice, the final dump catches what follows it, and a
// second run in the same folder shows that the choice lasts.
TEST(Consent, TheServersTextsThenAnNpaChoiceThatIsStoredBroadcastAndKeptAcrossARestart) {
  testing_support::HttpsTestServer server(std::filesystem::path(TRIPEAKS_SOURCE_DIR) / "server");
  ASSERT_TRUE(server.ok());
  e2e::TempDir dir;
  // The CA file lets the game verify the local server's certificate; the last test leaves it out
  // on purpose.
  const std::string online = "--server-url " + server.url() + " --ca-file " + server.caFile() + " ";
  // The second wait is needed because Learn more first sends a HEAD request and opens the page
  // only after the reply. The frames after No and Agree let the pages change, and the last 60 let
  // the dialog leave and the title screen load.
  e2e::WriteFile(dir / "choose.txt",
                 "frames 5\n" + WaitForServer() +
                 "dump " + (dir / "asked.json").string() + "\n"
                 "click LearnMoreButton\n"
                 "frames 2\n" + WaitForServer() +
                 "click NoButton\n"
                 "frames 30\n"
                 "click AgreeButton\n"
                 "frames 30\n"
                 "dump " + (dir / "chosen.json").string() + "\n"
                 "frames 60\n");
  auto r = e2e::Run(online + "--script " + (dir / "choose.txt").string() + " --dump-state " +
                        (dir / "end.json").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  auto asked = e2e::ReadJson(dir / "asked.json");
  ASSERT_TRUE(Dialog(asked)) << "a fresh preference folder is asked first";
  EXPECT_TRUE((*Dialog(asked))["isVisible"]);
  EXPECT_TRUE((*Dialog(asked))["textsFromServer"]);
  std::smatch m;
  std::string doc = ReadText(std::filesystem::path(TRIPEAKS_SOURCE_DIR) / "server/gdpr/cst.xml");
  // The expected text comes from the very file the server hands out, so editing that file does not
  // break the test. The lazy group between the two \s* leaves out the surrounding white space,
  // matching the trimming in the dialog.
  ASSERT_TRUE(std::regex_search(doc, m, std::regex("<text1>\\s*([^<]*?)\\s*</text1>")));
  EXPECT_EQ((*Dialog(asked))["text1"], m[1].str());
  EXPECT_EQ(asked["components"]["FirstScreenController"]["awaitingGDPRChoice"], true);
  EXPECT_EQ(asked["scene"], "SplashScene");
  // Checked in the server's own log, so it proves what was actually sent.
  EXPECT_NE(server.requests().find("GET /gdpr/cst.xml Accept=*/* User-Agent=tripeaks/0.1"), std::string::npos);

  auto chosen = e2e::ReadJson(dir / "chosen.json");
  // Learn more: the ad policy on the server, checked first, then handed to the opener.
  EXPECT_EQ(chosen["browser"]["opened"],
            nlohmann::json::array({server.url() + "/links/ads.html?app=com.tripeaks.solitaire"}));
  EXPECT_NE(server.requests().find("HEAD /links/ads.html?app=com.tripeaks.solitaire"), std::string::npos);
  EXPECT_EQ(chosen["components"]["FirstScreenController"]["awaitingGDPRChoice"], false)
      << "the first screen heard the broadcast";
  EXPECT_EQ(StoredChoice(dir), "npa");
  auto end = e2e::ReadJson(dir / "end.json");
  EXPECT_FALSE(Dialog(end)) << "the dialog removed itself";
  EXPECT_EQ(end["scene"], "TitleScene") << "the title screen comes after the answer";
  ASSERT_TRUE(end["components"].contains("AdMobController"));
  // The stored "npa" reaches the ad controller as "1".
  EXPECT_EQ(end["components"]["AdMobController"]["npa"], "1") << "the ad requests carry the choice";

  // The next start asks nothing and keeps the answer.
  r = e2e::Run(online + "--frames 150 --dump-state " + (dir / "again.json").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  auto again = e2e::ReadJson(dir / "again.json");
  EXPECT_FALSE(Dialog(again));
  EXPECT_EQ(again["scene"], "TitleScene");
  EXPECT_EQ(StoredChoice(dir), "npa");
}

TEST(Consent, WithoutAServerTheDialogUsesItsOwnTextsTheShippedPagesAndTheKeyboard) {
  e2e::TempDir dir;
  // The last Return comes after the page2 dump. That dump therefore shows the second page still
  // open, while the stored choice, read once the game has ended, is already the result of Agree.
  e2e::WriteFile(dir / "keys.txt",
                 "frames 60\n"
                 "key Down\n"
                 "key Return\n"
                 "frames 10\n"
                 "key Up\n"
                 "key Right\n"
                 "key Return\n"
                 "frames 30\n"
                 "dump " + (dir / "page2.json").string() + "\n"
                 "key Return\n"
                 "frames 90\n");
  auto r = e2e::Run("--scene SplashScene --script " + (dir / "keys.txt").string() + " --dump-state " +
                        (dir / "end.json").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  auto page2 = e2e::ReadJson(dir / "page2.json");
  ASSERT_TRUE(Dialog(page2));
  EXPECT_FALSE((*Dialog(page2))["textsFromServer"]);
  EXPECT_TRUE((*Dialog(page2))["page2"]) << "down and return: learn more; up, right and return: no";
  ASSERT_EQ(page2["browser"]["opened"].size(), 1u);
  std::string opened = page2["browser"]["opened"][0];
  // rfind with position 0 can match only at the start, so this tests for the prefix.
  EXPECT_EQ(opened.rfind("file://", 0), 0u) << opened;
  EXPECT_NE(opened.find("/ads.html"), std::string::npos) << "the shipped ad policy: " << opened;
  EXPECT_EQ(StoredChoice(dir), "npa") << "return again: agree";
  EXPECT_EQ(r.output.find("GDPRDialogController::FetchTexts"), std::string::npos) << "nothing was asked of anyone";
}

TEST(Consent, AServerWhoseCertificateDoesNotVerifyLeavesTheDialogsOwnTexts) {
  testing_support::HttpsTestServer server(std::filesystem::path(TRIPEAKS_SOURCE_DIR) / "server");
  ASSERT_TRUE(server.ok());
  e2e::TempDir dir;
  e2e::WriteFile(dir / "wait.txt", "frames 5\n" + WaitForServer());
  // Without --ca-file the certificate cannot be verified, so the request fails and the dialog
  // falls back to its own texts, as it does when a server is down.
  auto r = e2e::Run("--scene SplashScene --server-url " + server.url() + " --script " + (dir / "wait.txt").string() +
                        " --dump-state " + (dir / "end.json").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  auto end = e2e::ReadJson(dir / "end.json");
  ASSERT_TRUE(Dialog(end));
  EXPECT_TRUE((*Dialog(end))["isVisible"]);
  EXPECT_FALSE((*Dialog(end))["textsFromServer"]);
  // Shows that the certificate was the cause; an unreachable server would leave the same dialog
  // state.
  EXPECT_NE(r.output.find("SSL certificate problem"), std::string::npos) << r.output;
  // The script clicks nothing, and showing the dialog must not store a choice by itself.
  EXPECT_EQ(StoredChoice(dir), "absent");
}

}  // namespace
