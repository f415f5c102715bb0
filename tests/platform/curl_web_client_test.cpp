// The desktop web client against a local HTTPS server with a certificate made for
// the test: what it fetches, what it refuses, and how long a silent server holds it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/desktop/curl_web_client.h"
#include "support/https_test_server.h"

namespace {

using Clock = std::chrono::steady_clock;

class CurlWebClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new testing_support::HttpsTestServer();
    std::filesystem::create_directories(server->root() / "gdpr");
    // The fetch test compares the body with this text byte for byte, so change both together.
    std::ofstream(server->root() / "gdpr" / "cst.xml") << "<c><titleText>Hi</titleText></c>";
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server->ok()) << "the test server did not start"; }

  // Starts the request and polls it every 5 ms. The 10 second limit only stops a request that
  // never finishes from hanging the run, as the request's own timeout is 1 second. The default cap
  // is 65536 bytes, which the /big answer has to exceed.
  static eng::WebResponse Fetch(eng::WebClient& client, const std::string& url, size_t maxBytes = 64 * 1024) {
    eng::WebRequestOptions o;
    o.url = url;
    o.headers = {{"Accept", "*/*"}, {"User-Agent", "tripeaks/0.1"}};
    o.timeoutSeconds = 1;
    o.maxBytes = maxBytes;
    auto r = client.Get(o);
    auto until = Clock::now() + std::chrono::seconds(10);
    while (!r->IsDone() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(r->IsDone());
    return r->response();
  }

  static testing_support::HttpsTestServer* server;
};
testing_support::HttpsTestServer* CurlWebClientTest::server = nullptr;

TEST_F(CurlWebClientTest, FetchesOverVerifiedHttpsWithTheHeadersGiven) {
  platform::CurlWebClient client(server->caFile());
  // The second path is answered with a redirect to https, which the client must follow to the same
  // body; a redirect to plain http is refused in the next test.
  for (const char* path : {"/gdpr/cst.xml", "/to-https/gdpr/cst.xml"}) {
    eng::WebResponse r = Fetch(client, server->url() + path);
    EXPECT_TRUE(r.ok) << path << ": " << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "<c><titleText>Hi</titleText></c>");
  }
  EXPECT_NE(server->requests().find("GET /gdpr/cst.xml Accept=*/* User-Agent=tripeaks/0.1"), std::string::npos)
      << server->requests();
}

TEST_F(CurlWebClientTest, BadAnswersFailWithTheirReasonAndNoBody) {
  platform::CurlWebClient trusting(server->caFile());
  // Built without the test's CA file, so the address that the other client can fetch must fail
  // here on the certificate alone.
  platform::CurlWebClient systemOnly;
  struct Case {
    const char* what;
    eng::WebClient* client;
    std::string url;
    // Only a fragment of the message. "onnect" leaves out its first letter so that either case
    // matches.
    const char* errorHas;
  } cases[] = {
      {"HTTP error", &trusting, server->url() + "/status/503", "HTTP status 503"},
      {"missing page", &trusting, server->url() + "/gdpr/none.xml", "HTTP status 404"},
      {"redirect to plain http", &trusting, server->url() + "/to-http/gdpr/cst.xml", "Protocol \"http\""},
      {"body over the cap", &trusting, server->url() + "/big", "larger than"},
      {"certificate of no trusted authority", &systemOnly, server->url() + "/gdpr/cst.xml", "SSL certificate problem"},
      {"host name not on the certificate", &trusting,
       "https://localhost:" + std::to_string(server->port()) + "/gdpr/cst.xml", "subject name"},
      {"plain http address", &trusting, "http://127.0.0.1:" + std::to_string(server->port()) + "/gdpr/cst.xml",
       "only https"},
      {"nobody listening", &trusting, "https://127.0.0.1:1/gdpr/cst.xml", "onnect"},
  };
  for (const Case& c : cases) {
    eng::WebResponse r = Fetch(*c.client, c.url);
    EXPECT_FALSE(r.ok) << c.what;
    // The body must be empty even where the server did send something, so a caller cannot mistake
    // part of an oversized answer for a document.
    EXPECT_TRUE(r.body.empty()) << c.what;
    EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST_F(CurlWebClientTest, ASilentServerIsGivenUpAfterTheTimeout) {
  platform::CurlWebClient client(server->caFile());
  auto start = Clock::now();
  eng::WebResponse r = Fetch(client, server->url() + "/slow/gdpr/cst.xml");
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;
  // Fetch sets a timeout of 1 second. The lower bound leaves a little room for timer rounding, the
  // upper one for polling and a busy machine.
  EXPECT_GE(seconds, 0.95);
  EXPECT_LT(seconds, 2.5);
}

TEST_F(CurlWebClientTest, ClosingTheClientAbortsWhatIsInFlight) {
  auto start = Clock::now();
  // Declared outside the block so that the request outlives its client and can still be asked for
  // its response afterwards.
  std::shared_ptr<eng::WebRequest> pending;
  {
    platform::CurlWebClient client(server->caFile());
    eng::WebRequestOptions o;
    o.url = server->url() + "/slow/gdpr/cst.xml";
    // Far longer than the 2 seconds allowed below, so the timeout cannot be what ends the request;
    // only the client's destructor can.
    o.timeoutSeconds = 30;
    pending = client.Get(o);
    // Gives the transfer time to get under way, so that closing meets a request in flight and not
    // one still waiting to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
  EXPECT_FALSE(pending->response().ok);
}

}  // namespace
