// The policy and rating links: the addresses, the buttons by name, the fallbacks
// to the shipped pages judged by what was asked for, and the learn-more broadcast.
#include "consent/consent_fixture.h"
#include "consent/policy_link.h"
#include "screens/screen_controller.h"
#include "ui/generic_button.h"

namespace {

using consent_test::ConsentFixture;

// Adds a PolicyLink to the fixture's scene. The base SetUp has to run first, since it loads the
// scene in which the "Links" object is created.
struct PolicyLinkTest : ConsentFixture {
  consent::PolicyLink* link = nullptr;
  void SetUp() override {
    ConsentFixture::SetUp();
    link = engine->CreateObject("Links")->AddComponent<consent::PolicyLink>();
    engine.Step();
  }
  // The name is all that tells one button from another here: each press makes a new object with
  // that name and passes its button directly to the handler.
  void Press(const std::string& name) {
    auto* b = engine->CreateObject(name)->AddComponent<ui::GenericButton>();
    link->HandleButtonClick(b);
  }
};

TEST_F(PolicyLinkTest, ButtonsOpenThePagesTheirNamesSay) {
  Press("PrivacyButton");
  EXPECT_EQ(browser->shown,
            std::vector<std::string>{"url:https://maker.test/links/policy.html?app=com.tripeaks.solitaire"});
  EXPECT_TRUE(screens::ScreenController::isInAppBrowserOpen);
  EXPECT_EQ(browser->lastOptions.backButtonText, "< Back to App");
  EXPECT_EQ(browser->lastOptions.barBackgroundColor, "#78D1E0");
  EXPECT_TRUE(browser->lastOptions.hidesHistoryButtons);
  browser->Close();
  EXPECT_FALSE(screens::ScreenController::isInAppBrowserOpen);

  browser->shown.clear();
  // The name contains both "Privacy" and "Rate", so one press does both things: a page in the
  // in-app browser and a store address for the opener. The list was cleared above so that the
  // count of 1 covers this press alone.
  Press("PrivacyAndRateButton");
  EXPECT_EQ(browser->shown.size(), 1u);
  EXPECT_EQ(opener->opened(), std::vector<std::string>{"market://details?id=com.tripeaks.solitaire"});
  EXPECT_EQ(consent::PolicyLink::urlToLoad, "market://details?id=com.tripeaks.solitaire");
}

TEST_F(PolicyLinkTest, NothingOpensWhileTheConsentDialogIsUp) {
  // Setting the flag is enough; no dialog is opened. A blocked rate press must not record a rating
  // either, which the last check covers.
  consent::GDPRDialogController::isVisible = true;
  Press("PrivacyButton");
  Press("RateButton");
  EXPECT_TRUE(browser->shown.empty());
  EXPECT_TRUE(opener->opened().empty());
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("rate_dialog_player_has_rated"));
}

TEST_F(PolicyLinkTest, TheRatingIsRememberedEvenWhenTheStoreCannotOpen) {
  // The opener reports failure, yet the rating is stored: the record does not depend on the store
  // having opened.
  opener->succeeds = false;
  consent::PolicyLink::OpenRateLink();
  EXPECT_EQ(eng::PlayerPrefs::GetString("rate_dialog_player_has_rated"), "yes");
}

// Each error address points to a different page than the one asked for, so a choice based on it
// would fail. For example, a failed ad policy whose error names a policy address still gives
// ads.html; an unrelated page gives noConnection.html.
TEST_F(PolicyLinkTest, AFailedLoadShowsTheShippedPageForWhatWasAskedFor) {
  struct Case {
    std::string asked;
    const char* errorUrl;  // where the browser says it failed, which does not count
    const char* page;
  } cases[] = {{consent::PolicyLink::PrivacyPolicyAddress(), "https://elsewhere.test/ads", "page:noConnection.html"},
               {consent::PolicyLink::AdPolicyAddress(), "https://elsewhere.test/policy", "page:ads.html"},
               {"https://maker.test/other.html", "https://maker.test/ads", "page:noConnection.html"}};
  for (const Case& c : cases) {
    browser->shown.clear();
    // The counter runs on across the cases, so each one compares with its own starting value.
    int clears = browser->cacheClears;
    consent::PolicyLink::OpenURL(c.asked);
    // Called by hand, as the fake browser loads nothing itself. The shipped page is then shown
    // after the original address, which gives two entries in order.
    browser->onBrowserFinishedLoadingWithError(c.errorUrl, "no connection");
    EXPECT_EQ(browser->shown, (std::vector<std::string>{"url:" + c.asked, c.page})) << c.asked;
    EXPECT_EQ(browser->cacheClears, clears + 1);
    browser->Close();
  }
}

// The back button must also clear the shared open flag, just as Close does.
TEST_F(PolicyLinkTest, TheBackButtonClosesTheBrowser) {
  consent::PolicyLink::OpenLink();
  browser->PressBack();
  EXPECT_FALSE(browser->IsOpen());
  EXPECT_FALSE(screens::ScreenController::isInAppBrowserOpen);
}

TEST_F(PolicyLinkTest, LearnMoreOnTheDialogOpensTheAdPolicyOnce) {
  consent::GDPRDialogController* d = Open();
  ASSERT_TRUE(d);
  web->requests.back()->Finish(eng::FailedResponse("down"));
  engine.Run(0.6);
  // The click reaches only the dialog's handler, never link directly. Comparing the whole list
  // also catches a page opened twice.
  Click(d, "GDPR/GDPRDialog1/LearnMoreButton");
  EXPECT_EQ(browser->shown,
            std::vector<std::string>{"url:https://maker.test/links/ads.html?app=com.tripeaks.solitaire"});
  EXPECT_TRUE(consent::GDPRDialogController::isVisible) << "the dialog stays for the answer";
}

}  // namespace
