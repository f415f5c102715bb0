/*
 * Works byte by byte, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "engine/services/percent_encoding.h"

namespace eng {

std::string PercentEncode(std::string_view text, std::string_view keep) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~' || keep.find(char(c)) != std::string_view::npos;
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      // High half first: a space, 0x20, gives "%20". The unsigned byte keeps both indexes within 0
      // to 15.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
