#pragma once
// Percent-encoding, for the parts of web and file addresses.
#include <string>
#include <string_view>

namespace eng {

// `text` with every byte but the letters, digits, "-", "_", "." and "~" (and the
// characters of `keep`, such as "/" in a path) written as "%XX".
std::string PercentEncode(std::string_view text, std::string_view keep = {});

}  // namespace eng
