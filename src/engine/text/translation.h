#pragma once
// The player's language. Every text the player reads is looked up here where it is
// set, by its English: Tr("NEW DEAL") gives the current catalogue's text, or the
// English itself when the language has no catalogue or the catalogue lacks that
// text. The markers (Tr, TrN, TrFormat, TrNFormat, TrMark) are also what the
// extraction of the catalogue template looks for, so a text is written in full, as a
// literal, inside one of them.
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/catalogue.h"

namespace eng {

namespace translation {

// The catalogue in use (null: English) and its language's code ("en" for English).
void Use(std::string code, std::shared_ptr<const Catalogue> catalogue);
const std::string& Code();
const Catalogue* Current();

// Logs a translation whose placeholders do not fit its arguments (once per text).
void ReportBadFormat(std::string_view english, std::string_view translated, std::string_view why);

}  // namespace translation

// The text in the player's language.
std::string Tr(std::string_view english);
// A text that says a count: `singular` for one in English, `plural` otherwise; a
// catalogue has as many forms as its language needs.
std::string TrN(std::string_view singular, std::string_view plural, uint64_t n);
// A text kept in a table and translated where it is shown (Tr on the variable).
constexpr const char* TrMark(const char* english) { return english; }

namespace translation {

// `translated` formatted with the arguments; where its placeholders do not fit them
// it is logged and the English is formatted instead, never a broken text.
template <typename... A>
std::string FormatEither(std::string_view english, const std::string& translated, const A&... args) {
  if (translated != english) {
    try {
      return fmt::vformat(translated, fmt::make_format_args(args...));
    } catch (const fmt::format_error& e) {
      ReportBadFormat(english, translated, e.what());
    }
  }
  return fmt::vformat(english, fmt::make_format_args(args...));
}

}  // namespace translation

// Tr or TrN, then formatted with fmt's braces.
template <typename... A>
std::string TrFormat(std::string_view english, const A&... args) {
  return translation::FormatEither(english, Tr(english), args...);
}

template <typename... A>
std::string TrNFormat(std::string_view singular, std::string_view plural, uint64_t n, const A&... args) {
  return translation::FormatEither(n == 1 ? singular : plural, TrN(singular, plural, n), args...);
}

// ---- choosing the language ----

// The catalogues a language code asks for, best first: "de_DE.UTF-8" gives de_DE,
// de; "pt_BR" gives pt_BR, pt; "sr@latin" gives sr@latin, sr. Empty for English's
// own names ("C", "POSIX", "en...") and for what is not a language code.
std::vector<std::string> LanguageFallbacks(std::string_view code);
// True for a code of the shape "ll", "lll", "ll_CC", with an optional ".codeset"
// or "@modifier".
bool IsLanguageCode(std::string_view code);

// The desktop's wish, best first: each language of LANGUAGE (a colon list), then
// the first of LC_ALL, LC_MESSAGES and LANG that is set. An "en" or "C" in the list
// stops it: English is wanted there. `env` reads a variable (null when unset).
std::vector<std::string> LanguagesFromEnvironment(const std::function<const char*(const char*)>& env);

// Where catalogues are looked for, best first: <exe>/locale (a build folder), the
// share/locale of the installed prefix, then the XDG data folders' locale.
std::vector<std::filesystem::path> LocaleFolderCandidates(const std::filesystem::path& executableFolder);
// <folder>/<language>/LC_MESSAGES/<domain>.mo, the domain being the application's
// name.
std::filesystem::path CatalogueFile(const std::filesystem::path& folder, std::string_view language,
                                    std::string_view domain);

// Puts the language to use in place: `option` (--language) when given, else the
// environment's wish. The first wanted language with a catalogue that reads is used;
// English when none is wanted or found, and a log line says why. Returns the code.
std::string ChooseLanguage(std::string_view option, const std::vector<std::filesystem::path>& folders,
                           std::string_view domain, const std::function<const char*(const char*)>& env);

}  // namespace eng
