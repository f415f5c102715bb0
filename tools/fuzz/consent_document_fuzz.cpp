// libFuzzer target: the consent document parse must take any bytes without a
// crash, a leak or undefined behaviour, and give texts within their limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "consent/consent_document.h"

namespace {

size_t Chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void Check(const std::optional<std::string>& text, size_t maxChars) {
  if (text && (text->empty() || Chars(*text) > maxChars + 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  consent::ConsentDocument d =
      consent::ParseConsentDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  Check(d.titleText, consent::kMaxConsentTitleChars);
  Check(d.text1, consent::kMaxConsentBodyChars);
  Check(d.text2, consent::kMaxConsentBodyChars);
  Check(d.yesText, consent::kMaxConsentButtonChars);
  Check(d.noText, consent::kMaxConsentButtonChars);
  return 0;
}
