// The consent dialog: the stored choice, the fetch and its timing, the two pages,
// the broadcast, the switch-off, and the layout bands.
#include "consent/gdpr_dialog.h"
#include "consent/consent_fixture.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/view/display.h"
#include "ui/generic_button.h"

namespace {

using consent_test::ConsentFixture;

// The line breaks and spaces around the first two texts are there to show trimming. The opening
// tag is 9 characters long, and the switch-off test inserts its own element at exactly that
// offset.
const char* kDocument =
    "<consent><titleText>\n  Server title \n</titleText><text1>\r\n Server body\n</text1>"
    "<text2>Server page two</text2><yesText>Sure</yesText><noText>Nope</noText></consent>";

// Only "pa" and "npa" count as a choice. An absent key and an unknown value such as "maybe" both
// give false and "-1".
TEST_F(ConsentFixture, TheStoredChoiceIsPaNpaOrNone) {
  struct Case {
    const char* stored;  // null: no key
    bool made;
    const char* choice;
  } cases[] = {{nullptr, false, "-1"}, {"pa", true, "pa"}, {"npa", true, "npa"}, {"maybe", false, "-1"}};
  for (const Case& c : cases) {
    // Each case starts without the key, or the null case would read the value left by an earlier
    // one.
    eng::PlayerPrefs::DeleteKey("GDPR_npa");
    if (c.stored) eng::PlayerPrefs::SetString("GDPR_npa", c.stored);
    EXPECT_EQ(consent::GDPRDialogController::CheckIfPlayerHasMadeChoice(), c.made) << (c.stored ? c.stored : "absent");
    EXPECT_EQ(consent::GDPRDialogController::gdprChoice, c.choice);
    // Asking never writes.
    EXPECT_EQ(eng::PlayerPrefs::HasKey("GDPR_npa"), c.stored != nullptr);
  }
  // "maybe" belongs to the last case, so it is still stored when the loop ends.
  EXPECT_EQ(eng::PlayerPrefs::GetString("GDPR_npa"), "maybe") << "a damaged value stays until the player chooses";
}

TEST_F(ConsentFixture, ASlowServerShowsTheTemplateTextsHalfASecondAfterItGivesUp) {
  consent::GDPRDialogController* d = Open();
  ASSERT_TRUE(d);
  ASSERT_EQ(web->requests.size(), 1u);
  const eng::WebRequestOptions& o = web->requests[0]->options;
  EXPECT_EQ(o.url, "https://maker.test/gdpr/cst.xml");
  EXPECT_DOUBLE_EQ(o.timeoutSeconds, 1.0);
  EXPECT_EQ(o.headers, (std::vector<std::pair<std::string, std::string>>{{"Accept", "*/*"}, {"User-Agent", "tripeaks/0.1"}}));
  std::string templateTitle = Label(d, "GDPR/GDPRDialog1/TitleText");

  // Open has already stepped one frame, so this stops just short of the 1 second timeout. The test
  // plays the server giving up by finishing the request itself.
  engine.Run(0.98);
  EXPECT_FALSE(consent::GDPRDialogController::isVisible) << "the frame thread goes on while the request waits";
  Answer(eng::FailedResponse("Timeout was reached"));
  // The half second counts from the failed answer: 0.45 s later the dialog is still hidden, and
  // another 0.1 s makes 0.55 s and brings it up.
  engine.Run(0.45);
  EXPECT_FALSE(consent::GDPRDialogController::isVisible);
  engine.Run(0.1);
  EXPECT_TRUE(consent::GDPRDialogController::isVisible);
  EXPECT_TRUE(d->gdprDialog1->IsShown());
  EXPECT_FALSE(d->gdprDialog2->IsShown());
  EXPECT_EQ(Label(d, "GDPR/GDPRDialog1/TitleText"), templateTitle);
  // This flag belongs to the generic dialog controller, so the consent dialog has to raise it
  // along with its own isVisible.
  EXPECT_TRUE(screens::GenericDialogController::isDialogVisible);
}

TEST_F(ConsentFixture, TheServersTextsGoIntoTheLabelsTrimmed) {
  consent::GDPRDialogController* d = Open();
  Answer(eng::OkResponse(kDocument));
  // Checked once the pages are up: the buttons have started and kept the texts.
  engine.Run(0.6);
  EXPECT_TRUE(consent::GDPRDialogController::isVisible);
  EXPECT_EQ(Label(d, "GDPR/GDPRDialog1/TitleText"), "Server title");
  EXPECT_EQ(Label(d, "GDPR/GDPRDialog1/Text"), "Server body");
  EXPECT_EQ(Label(d, "GDPR/GDPRDialog1/YesButton/Text"), "Sure");
  EXPECT_EQ(Label(d, "GDPR/GDPRDialog1/NoButton/Text"), "Nope");
  EXPECT_EQ(Label(d, "GDPR/GDPRDialog2/Text"), "Server page two");
  // The trimmed text is kept in the controller's static field as well as in the label.
  EXPECT_EQ(consent::GDPRDialogController::titleText, "Server title");
}

TEST_F(ConsentFixture, ADocumentMissingSomeTextsReplacesOnlyTheOthers) {
  consent::GDPRDialogController* d = Open();
  std::string templateBody = Label(d, "GDPR/GDPRDialog1/Text");
  // text1 holds only spaces, which are trimmed to nothing and treated like a missing element, so
  // the label keeps the template's body. The other texts are left out altogether.
  Answer(eng::OkResponse("<c><titleText>Only this</titleText><text1>   </text1></c>"));
  EXPECT_EQ(Label(d, "GDPR/GDPRDialog1/TitleText"), "Only this");
  EXPECT_EQ(Label(d, "GDPR/GDPRDialog1/Text"), templateBody);
  engine.Run(0.6);
  EXPECT_TRUE(consent::GDPRDialogController::isVisible);
}

// Going to the second page and back must leave no trace: only the final Yes stores a value and
// broadcasts.
TEST_F(ConsentFixture, NoThenBackThenYesStoresPa) {
  consent::GDPRDialogController* d = Open();
  Answer(eng::FailedResponse("down"));
  engine.Run(0.6);
  Click(d, "GDPR/GDPRDialog1/NoButton");
  EXPECT_FALSE(d->gdprDialog1->IsShown());
  EXPECT_TRUE(d->gdprDialog2->IsShown());
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("GDPR_npa")) << "nothing is stored before the choice is final";
  Click(d, "GDPR/GDPRDialog2/BackButton");
  EXPECT_TRUE(d->gdprDialog1->IsShown());
  Click(d, "GDPR/GDPRDialog1/YesButton");
  EXPECT_EQ(eng::PlayerPrefs::GetString("GDPR_npa"), "pa");
  // One broadcast heard by two listeners. A message sent by the No or Back click would show up
  // here as extra entries.
  EXPECT_EQ(received, (std::vector<std::string>{"pa", "pa"}));
  // The dialog needs time to leave after the choice; only then are the instance and both
  // visibility flags expected to be cleared.
  engine.Run(1.0);
  EXPECT_FALSE(consent::GDPRDialogController::instance);
  EXPECT_FALSE(consent::GDPRDialogController::isVisible);
  EXPECT_FALSE(screens::GenericDialogController::isDialogVisible);
}

TEST_F(ConsentFixture, NoThenAgreeStoresNpaAndTellsEveryObject) {
  consent::GDPRDialogController* d = Open();
  Answer(eng::FailedResponse("down"));
  engine.Run(0.6);
  Click(d, "GDPR/GDPRDialog1/NoButton");
  Click(d, "GDPR/GDPRDialog2/AgreeButton");
  EXPECT_EQ(eng::PlayerPrefs::GetString("GDPR_npa"), "npa");
  EXPECT_TRUE(consent::GDPRDialogController::playerHasMadeChoice);
  // One entry each from objects A and B, for a single broadcast.
  EXPECT_EQ(received, (std::vector<std::string>{"npa", "npa"}));
  // A second click on the page that is on its way out changes nothing.
  Click(d, "GDPR/GDPRDialog2/AgreeButton");
  Click(d, "GDPR/GDPRDialog1/YesButton");
  // Still the two entries of the first Agree. The late Yes on the other page must not turn the
  // stored "npa" into "pa" either.
  EXPECT_EQ(received.size(), 2u);
  EXPECT_EQ(eng::PlayerPrefs::GetString("GDPR_npa"), "npa");
}

TEST_F(ConsentFixture, ADocumentThatSwitchesTheDialogOffLeavesItHiddenUntilRemoved) {
  consent::GDPRDialogController* d = Open();
  // Offset 9 is just after "<consent>", so the switch becomes the first child of an otherwise
  // complete document. The dialog therefore stays hidden because of the switch and not for lack of
  // texts.
  Answer(eng::OkResponse(std::string(kDocument).replace(9, 0, "<enableCheck>no</enableCheck>")));
  engine.Run(2);
  EXPECT_FALSE(consent::GDPRDialogController::isVisible);
  EXPECT_EQ(consent::GDPRDialogController::instance.get(), d);
  EXPECT_TRUE(d->switchedOff());
  // The hidden dialog still occupies the single instance, so this call creates nothing and the
  // request count stays at 1.
  consent::GDPRDialogController::CreateInstance(true);
  engine.Step();
  EXPECT_EQ(web->requests.size(), 1u) << "no second dialog while one exists";
  consent::GDPRDialogController::StaticInitiateSelfDestruct();
  // Removal is not immediate, so the run goes slightly past one second before the instance is
  // checked.
  engine.Run(1.05);
  EXPECT_FALSE(consent::GDPRDialogController::instance);
}

TEST_F(ConsentFixture, AStoredChoiceWithoutAlwaysShowRemovesTheDialogAtOnce) {
  eng::PlayerPrefs::SetString("GDPR_npa", "npa");
  // With alwaysShow false and a choice stored, the dialog is still created and still asks for the
  // document: Answer would fail if no request were there. It is gone one step after the answer,
  // without having touched the stored value.
  Open(false);
  Answer(eng::OkResponse(kDocument));
  engine.Step();
  EXPECT_FALSE(consent::GDPRDialogController::instance);
  EXPECT_FALSE(consent::GDPRDialogController::isVisible);
  EXPECT_EQ(eng::PlayerPrefs::GetString("GDPR_npa"), "npa");
}

TEST_F(ConsentFixture, WithoutAServerNothingIsAskedAndTheDialogShows) {
  // Cleared before Open, because the dialog works out its url from this address. With no address
  // there is no request to wait for, and the dialog comes up within 0.6 s.
  engine->online().serverUrl.clear();
  consent::GDPRDialogController* d = Open();
  EXPECT_TRUE(web->requests.empty());
  EXPECT_EQ(d->url, "");
  engine.Run(0.6);
  EXPECT_TRUE(consent::GDPRDialogController::isVisible);
}

// The cases cover width to height ratios of 0.45, 1.78, 1, 3 and 0.3, one for each band named in
// the table.
TEST_F(ConsentFixture, TheLayoutBandFollowsTheSafeAreaAndRotationReLaysOutOnThreeFrames) {
  struct Case {
    int w, h;
    const char* band;
    float match;
  } cases[] = {{1080, 2400, "TallScaling", 0.234f},   {1280, 720, "WideScaling", 0.839f},
               {800, 800, "SquareishScaling", 0.763f}, {3000, 1000, "VeryWideScaling", 0.972f},
               {300, 1000, "VeryVeryTallScaling", 0.114f}};
  consent::GDPRDialogController* d = Open();
  for (const Case& c : cases) {
    engine->display().SetSize(c.w, c.h);
    for (int frame = 0; frame < 3; ++frame) {
      engine.Step();
      // A size change starts a countdown that reads 2, 1 and 0 after the next three frames. Band,
      // match and scale are checked only once it has reached 0.
      EXPECT_EQ(d->adjustCountdown, 2 - frame) << c.band;
    }
    EXPECT_EQ(d->currentAspectRatioStr, c.band);
    EXPECT_FLOAT_EQ(d->canvasScaler->matchWidthOrHeight, c.match);
    EXPECT_EQ(d->canvasScaler->referenceResolution.x, 600);
    EXPECT_EQ(d->canvasScaler->referenceResolution.y, 800);
    // The scaled content may fill the display but not exceed it. Both directions are checked
    // because a scale that suits the width can still be too large for the height.
    EXPECT_LE(d->contentWidth * d->layoutScale, float(c.w)) << c.band << ": the pages fit the width";
    EXPECT_LE(d->contentHeight * d->layoutScale, float(c.h)) << c.band << ": and the height";
  }
}

}  // namespace
