#include "consent/consent_document.h"

#include <pugixml.hpp>

#include <array>

namespace consent {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Valid UTF-8 with at most maxChars characters: bad bytes become U+FFFD, and a
// longer text is cut with an ellipsis. Control characters other than line breaks
// and tabs are dropped.
std::string CleanText(const std::string& s, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = len > 0 && i + len <= s.size();
    for (size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (valid && len > 1) {
      // Overlong forms, surrogates and values past U+10FFFF are not characters.
      uint32_t cp = c & (0xFF >> (len + 1));
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      static constexpr std::array<uint32_t, 5> minimum{0, 0, 0x80, 0x800, 0x10000};
      valid = cp >= minimum[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (chars == maxChars) {
      out += "\xE2\x80\xA6";  // …
      break;
    }
    if (!valid) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else if (len == 1 && (c < 0x20 || c == 0x7F) && c != '\n' && c != '\t') {
      i += 1;
      continue;
    } else {
      out.append(s, i, len);
      i += len;
    }
    ++chars;
  }
  return Trim(out);
}

// The text of every character-data node below the element, in document order,
// walked without recursion so a deeply nested document cannot exhaust the stack.
std::string InnerText(pugi::xml_node element) {
  std::string text;
  pugi::xml_node n = element.first_child();
  while (n && n != element) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != element && !n.next_sibling()) n = n.parent();
    if (n != element) n = n.next_sibling();
  }
  return text;
}

}  // namespace

ConsentDocument ParseConsentDocument(std::string_view body) {
  ConsentDocument d;
  pugi::xml_document doc;
  // Without parse_doctype a DOCTYPE and its entity declarations are skipped; only
  // the five predefined entities and character references are expanded, and
  // pugixml never loads anything from outside.
  pugi::xml_parse_result parsed = doc.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    d.problems.push_back(std::string("not XML: ") + parsed.description() + " at byte " +
                         std::to_string(parsed.offset));
    return d;
  }
  d.isXml = true;

  struct Field {
    const char* name;
    std::optional<std::string>* out;
    size_t maxChars;
    bool optional;
  };
  const std::array<Field, 6> fields{{{"titleText", &d.titleText, kMaxConsentTitleChars, false},
                                     {"text1", &d.text1, kMaxConsentBodyChars, false},
                                     {"text2", &d.text2, kMaxConsentBodyChars, false},
                                     {"yesText", &d.yesText, kMaxConsentButtonChars, false},
                                     {"noText", &d.noText, kMaxConsentButtonChars, false},
                                     {"enableCheck", &d.enableCheck, kMaxConsentButtonChars, true}}};
  std::array<pugi::xml_node, 6> first{};
  // One pass over the whole document for the first element of each name.
  pugi::xml_node n = doc.first_child();
  while (n) {
    if (n.type() == pugi::node_element)
      for (size_t i = 0; i < fields.size(); ++i)
        if (!first[i] && std::string_view(n.name()) == fields[i].name) first[i] = n;
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) n = n.parent();
    if (n) n = n.next_sibling();
  }

  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    if (!first[i]) {
      if (!f.optional) d.problems.push_back(std::string("no <") + f.name + "> element");
      continue;
    }
    std::string text = CleanText(Trim(InnerText(first[i])), f.maxChars);
    if (f.optional) {
      *f.out = text;  // an empty enableCheck still switches the dialog off
    } else if (text.empty()) {
      d.problems.push_back(std::string("<") + f.name + "> is empty");
    } else {
      *f.out = text;
    }
  }
  return d;
}

}  // namespace consent
