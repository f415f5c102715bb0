// Reading the consent document: which texts the dialog can trust, and why not.
#include <gtest/gtest.h>

#include "consent/consent_document.h"

namespace {

// White space stands around the texts and inside text1, so trimming at the ends can be told from
// collapsing line breaks within.
const std::string kFull =
    "<?xml version=\"1.0\"?><c>\n"
    "  <titleText>\n   Ads  \n</titleText><text1>\r\n\tOne\nTwo\t\n</text1><text2>Page two</text2>"
    "  <yesText> Yes </yesText><noText>No</noText>\n"
    "</c>";

TEST(ConsentDocument, ReadsTheFirstElementOfEachNameTrimmed) {
  consent::ConsentDocument d = consent::ParseConsentDocument(kFull);
  EXPECT_TRUE(d.isXml);
  EXPECT_EQ(d.titleText, "Ads");
  EXPECT_EQ(d.text1, "One\nTwo") << "line breaks inside the text stay";
  EXPECT_EQ(d.text2, "Page two");
  EXPECT_EQ(d.yesText, "Yes");
  EXPECT_EQ(d.noText, "No");
  EXPECT_FALSE(d.enableCheck);
  EXPECT_FALSE(d.switchesOff()) << "no enableCheck: the dialog shows";
  EXPECT_TRUE(d.problems.empty());

  // First means first in document order, whatever the depth: the nested title wins over the
  // shallower one after it. Its text joins the child element's "in" and the CDATA part, where &
  // and <raw> are plain characters.
  consent::ConsentDocument nested = consent::ParseConsentDocument(
      "<a><b><titleText>first <i>in</i><![CDATA[ & <raw>]]></titleText></b><titleText>second</titleText></a>");
  EXPECT_EQ(nested.titleText, "first in & <raw>");
}

TEST(ConsentDocument, EnableCheckSwitchesTheDialogOffUnlessItIsExactlyYes) {
  struct Case {
    const char* element;
    bool off;
  } cases[] = {{"<enableCheck>yes</enableCheck>", false}, {"<enableCheck>\n yes \n</enableCheck>", false},
               {"<enableCheck>no</enableCheck>", true},   {"<enableCheck>Yes</enableCheck>", true},
               {"<enableCheck/>", true},                  {"<enableCheck>yes please</enableCheck>", true}};
  // The text is trimmed before the comparison, so "\n yes \n" still counts as yes, while case and
  // extra words matter. An empty element switches the dialog off, unlike a missing one.
  for (const Case& c : cases) {
    consent::ConsentDocument d =
        consent::ParseConsentDocument(std::string("<c>") + c.element + "<titleText>T</titleText></c>");
    EXPECT_EQ(d.switchesOff(), c.off) << c.element;
    // The other texts are read even when the dialog is switched off.
    EXPECT_EQ(d.titleText, "T") << c.element;
  }
}

// Two levels of failure: a body that isn't XML yields no title at all, while a missing or blank
// element costs only its own text and leaves isXml true.
TEST(ConsentDocument, WhatCannotBeTrustedIsLeftOutWithAReason) {
  struct Case {
    const char* what;
    std::string body;
    bool isXml;
    bool hasTitle;
    const char* problem;
  } cases[] = {
      {"not XML", "<html><body>Gateway timeout", false, false, "not XML"},
      {"empty body", "", false, false, "not XML"},
      {"HTML error page", "Service Unavailable", false, false, "not XML"},
      {"missing element", "<c><titleText>T</titleText></c>", true, true, "no <text1> element"},
      {"only white space", "<c><titleText> \n </titleText></c>", true, false, "<titleText> is empty"},
  };
  for (const Case& c : cases) {
    consent::ConsentDocument d = consent::ParseConsentDocument(c.body);
    EXPECT_EQ(d.isXml, c.isXml) << c.what;
    EXPECT_EQ(d.titleText.has_value(), c.hasTitle) << c.what;
    std::string all;
    // One body can have several problems, so they are joined and searched for the expected one;
    // further entries don't fail the row.
    for (auto& p : d.problems) all += p + "\n";
    EXPECT_NE(all.find(c.problem), std::string::npos) << c.what << ": " << all;
  }
}

// The title refers to two entities declared in the document, one external and one internal. The
// text beside it holds a predefined entity and a numeric character reference, which must still be
// decoded.
TEST(ConsentDocument, NoEntityIsExpandedButThePredefinedOnes) {
  consent::ConsentDocument d = consent::ParseConsentDocument(
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE c [<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY y \"boom\">]>\n"
      "<c><titleText>&x;&y;</titleText><text1>a &amp; b &#x263A;</text1></c>");
  // &#x263A; becomes the three UTF-8 bytes of U+263A.
  EXPECT_EQ(d.text1, "a & b \xE2\x98\xBA");
  // The title may be absent or present; what matters is that neither the file's content nor "boom"
  // turns up in it.
  EXPECT_TRUE(!d.titleText || d.titleText->find("root") == std::string::npos);
  EXPECT_TRUE(!d.titleText || d.titleText->find("boom") == std::string::npos);
}

TEST(ConsentDocument, EnormousAndBrokenTextsAreCutAndMadeValid) {
  std::string huge(100000, 'w');
  consent::ConsentDocument d = consent::ParseConsentDocument("<c><titleText>" + huge + "</titleText><text1>" + huge +
                                                             "</text1><yesText>ok\x01\xFF</yesText></c>");
  ASSERT_TRUE(d.titleText && d.text1 && d.yesText);
  // The limit counts the kept characters only: the ellipsis, U+2026 in three bytes, comes on top
  // of it. Title, body and button texts have separate limits.
  EXPECT_EQ(*d.titleText, std::string(consent::kMaxConsentTitleChars, 'w') + "\xE2\x80\xA6");
  EXPECT_EQ(*d.text1, std::string(consent::kMaxConsentBodyChars, 'w') + "\xE2\x80\xA6");
  EXPECT_EQ(*d.yesText, "ok\xEF\xBF\xBD") << "control characters dropped, a bad byte replaced";
  // A cut never splits a character.
  std::string euros;
  // Each euro sign takes three bytes, so 100 of them make 300. The expected text keeps as many
  // whole signs as the button limit says, which shows that the limit counts characters and not
  // bytes.
  for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";
  consent::ConsentDocument e = consent::ParseConsentDocument("<c><yesText>" + euros + "</yesText></c>");
  std::string expected;
  for (size_t i = 0; i < consent::kMaxConsentButtonChars; ++i) expected += "\xE2\x82\xAC";
  EXPECT_EQ(e.yesText, expected + "\xE2\x80\xA6");
}

}  // namespace
