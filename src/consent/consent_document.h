#pragma once
// The consent document from the maker's web server: an XML document whose first
// elements named titleText, text1, text2, yesText, noText and (optionally)
// enableCheck give the dialog its texts and can switch it off.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace consent {

struct ConsentDocument {
  bool isXml = false;
  // Trimmed inner texts; none when the element is missing or holds only space.
  std::optional<std::string> titleText, text1, text2, yesText, noText;
  std::optional<std::string> enableCheck;
  // Why something could not be used, one line each, for the log.
  std::vector<std::string> problems;

  // The document switches the dialog off: an enableCheck that is not "yes".
  bool switchesOff() const { return enableCheck && *enableCheck != "yes"; }
};

ConsentDocument ParseConsentDocument(std::string_view body);

// Longest text, in characters, the dialog takes from the document; longer ones
// are cut there with an ellipsis.
constexpr size_t kMaxConsentTitleChars = 80;
constexpr size_t kMaxConsentBodyChars = 900;
constexpr size_t kMaxConsentButtonChars = 24;

}  // namespace consent
