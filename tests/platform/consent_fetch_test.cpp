// The consent dialog's fetch through the desktop web client, against a local
// HTTPS server: the server's texts when it answers well, the dialog's own texts
// (and the stored choice untouched) whenever it does not.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "consent/gdpr_dialog_controller.h"
#include "content/screens/gdpr_dialog_template.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/services/online_services.h"
#include "platform/desktop/curl_web_client.h"
#include "support/https_test_server.h"
#include "support/test_engine.h"

namespace {

using Clock = std::chrono::steady_clock;

// Creates the parent folders first because an output stream does not make them. The stream is a
// temporary, so the text is flushed and the file closed before this returns.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

class ConsentFetchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new testing_support::HttpsTestServer();
    const auto& root = server->root();
    // The spaces around the title are deliberate: the test expects "From the server" without them,
    // so it also covers the trimming.
    Write(root / "gdpr" / "cst.xml",
          "<c><titleText> From the server </titleText><text1>Body</text1><text2>Two</text2>"
          "<yesText>Y</yesText><noText>N</noText></c>");
    // A folder under the root works as a path prefix: a server address ending in /notxml leads the
    // dialog to this file instead of the good one.
    Write(root / "notxml" / "gdpr" / "cst.xml", "<html><body>Maintenance");
    // Well-formed, but without a title or first text, so the dialog must fall back to its own
    // texts even though the fetch and the parse succeed.
    Write(root / "partial" / "gdpr" / "cst.xml", "<c><text2>Only two</text2></c>");
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test waits on a server that never
    // started.
    ASSERT_TRUE(server->ok());
    content::screens::RegisterGDPRDialogTemplate(*engine);
    engine->RegisterScene("Screen", [](eng::Engine&) {});
    engine->LoadSceneNow("Screen");
  }

  // Opens the dialog against that server address and steps frames in real time
  // until it shows; the seconds it took, or -1.
  double OpenAndWait(const std::string& serverUrl, bool trustTestCa = true) {
    // Without the CA file the client cannot verify the test server's certificate. Client and
    // address are set before the dialog is created, so they are in place whenever it reads them.
    engine->online().web = std::make_shared<platform::CurlWebClient>(trustTestCa ? server->caFile() : "");
    engine->online().serverUrl = serverUrl;
    auto start = Clock::now();
    consent::GDPRDialogController::CreateInstance(true);
    while (Clock::now() - start < std::chrono::seconds(6)) {
      engine.Step();
      if (consent::GDPRDialogController::isVisible) return std::chrono::duration<double>(Clock::now() - start).count();
      std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 60));
    }
    // Negative, so a dialog that never shows fails the lower bound each caller checks.
    return -1;
  }
  static std::string Title() {
    auto* o = consent::GDPRDialogController::instance->gameObject()->FindChild("GDPR/GDPRDialog1/TitleText");
    return o->GetComponent<eng::TextMesh>()->text;
  }

  testing_support::TestEngine engine;
  static testing_support::HttpsTestServer* server;
};
testing_support::HttpsTestServer* ConsentFetchTest::server = nullptr;

TEST_F(ConsentFetchTest, TheServersDocumentGivesTheTexts) {
  ASSERT_GT(OpenAndWait(server->url()), 0);
  EXPECT_EQ(Title(), "From the server");
  EXPECT_NE(server->requests().find("GET /gdpr/cst.xml Accept=*/* User-Agent=tripeaks/0.1"), std::string::npos);
}

TEST_F(ConsentFetchTest, ASilentServerHoldsTheDialogForTheTimeoutAndHalfASecond) {
  double seconds = OpenAndWait(server->url() + "/slow");
  // The lower bound tells a real wait for the timeout from a request that failed at once and fell
  // back early.
  EXPECT_GE(seconds, 1.4);
  EXPECT_LT(seconds, 3.0) << "a loaded machine adds a little, never a second";
  EXPECT_EQ(Title(), "Ads and your data");
}

TEST_F(ConsentFetchTest, EveryBadAnswerLeavesTheDialogsOwnTextsAndTheStoredChoice) {
  struct Case {
    const char* what;
    std::string serverUrl;
    bool trust;
  } cases[] = {{"HTTP error", server->url() + "/status/500", true},
               {"redirect to plain http", server->url() + "/to-http", true},
               {"certificate that does not verify", server->url(), false},
               {"body over the cap", server->url() + "/big", true},
               {"not XML", server->url() + "/notxml", true},
               {"no texts of page 1", server->url() + "/partial", true},
               {"nobody listening", "https://127.0.0.1:1", true}};
  for (const Case& c : cases) {
    // Stored anew in each pass, so a change made by one case cannot hide or cause a failure in the
    // next.
    eng::PlayerPrefs::SetString("GDPR_npa", "pa");
    EXPECT_GT(OpenAndWait(c.serverUrl, c.trust), 0) << c.what;
    EXPECT_EQ(Title(), "Ads and your data") << c.what;
    EXPECT_EQ(eng::PlayerPrefs::GetString("GDPR_npa"), "pa") << c.what;
    // Instance and visibility are static. If the old dialog still counted as visible, the next
    // wait would end on its first frame, before the new fetch had answered.
    consent::GDPRDialogController::instance->SelfDestruct();
    engine.Step();
  }
}

}  // namespace
