/*
 * Settles the player's language and then answers text lookups from it. ChooseLanguage turns the
 * option or the environment into an ordered list of codes, tries each one's catalogue file in the
 * given folders, and hands the first that loads to Use. From then on Tr and TrN read it through
 * Current and fall back to the English they were given. The code and the catalogue are plain
 * globals without a lock, so Use must not run while another thread looks texts up.
 */
#include "engine/text/translation.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/assets_folder.h"
#include "engine/core/log.h"
#include "engine/core/small_file.h"

namespace eng {
namespace fs = std::filesystem;

namespace translation {
namespace {

// Set once at start-up, before any worker draws; read from any thread after.
std::string gCode = "en";
std::shared_ptr<const Catalogue> gCatalogue;

}  // namespace

// Without a catalogue the code becomes "en", whatever was passed. gCode is set first because its
// test needs the pointer that the next line moves away.
void Use(std::string code, std::shared_ptr<const Catalogue> catalogue) {
  gCode = catalogue ? std::move(code) : "en";
  gCatalogue = std::move(catalogue);
}

const std::string& Code() { return gCode; }
const Catalogue* Current() { return gCatalogue.get(); }

// The lock guards the set of texts already told, since texts may be formatted on several threads.
// The English is the key, so a text formatted every frame logs once.
void ReportBadFormat(std::string_view english, std::string_view translated, std::string_view why) {
  static std::mutex m;
  static std::set<std::string> told;
  std::lock_guard lock(m);
  if (!told.insert(std::string(english)).second) return;
  log::Error("The {} translation of \"{}\" does not format (\"{}\": {}); it is shown in English", gCode, english,
             translated, why);
}

}  // namespace translation

// Returns a copy, so the result outlives both the catalogue and the argument.
std::string Tr(std::string_view english) {
  if (const Catalogue* c = translation::Current())
    if (const std::string* t = c->Find(english)) return *t;
  return std::string(english);
}

// The singular alone is the lookup key. The plural serves only the English fallback, where 0 takes
// the plural too.
std::string TrN(std::string_view singular, std::string_view plural, uint64_t n) {
  if (const Catalogue* c = translation::Current())
    if (const std::string* t = c->FindPlural(singular, n)) return *t;
  return std::string(n == 1 ? singular : plural);
}

// ---- choosing the language ----

namespace {

bool Lower(char c) { return c >= 'a' && c <= 'z'; }
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }

// English needs no catalogue: its texts are the code's own.
bool IsEnglish(std::string_view code) {
  return code == "C" || code == "POSIX" || code.substr(0, code.find_first_of("_.@")) == "en";
}

}  // namespace

// An accepted code becomes a folder name in CatalogueFile, so a slash must not get through.
// "de_DE.UTF-8" splits into de, DE and the tail ".UTF-8"; "pt_br" fails on its lower-case country.
bool IsLanguageCode(std::string_view code) {
  if (code == "C" || code == "POSIX") return true;
  const size_t end = code.find_first_of(".@");
  const std::string_view base = code.substr(0, end);
  const size_t under = base.find('_');
  const std::string_view lang = base.substr(0, under);
  if (lang.size() < 2 || lang.size() > 3) return false;
  for (char c : lang)
    if (!Lower(c)) return false;
  if (under != std::string_view::npos) {
    const std::string_view country = base.substr(under + 1);
    if (country.size() != 2 || !Upper(country[0]) || !Upper(country[1])) return false;
  }
  // The codeset and modifier are the system's business; they only must not name a path.
  for (char c : code.substr(base.size()))
    if (!(Lower(c) || Upper(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '@' || c == '_')) return false;
  return true;
}

// The codeset is dropped and the country outranks the modifier: "sr_RS.UTF-8@latin" gives
// sr_RS@latin, sr_RS, sr@latin, sr.
std::vector<std::string> LanguageFallbacks(std::string_view code) {
  if (!IsLanguageCode(code) || IsEnglish(code)) return {};
  const size_t at = code.find('@');
  const std::string modifier = at == std::string_view::npos ? "" : std::string(code.substr(at));
  const std::string_view base = code.substr(0, code.find_first_of(".@"));
  std::vector<std::string> out;
  const size_t under = base.find('_');
  if (under != std::string_view::npos) {
    if (!modifier.empty()) out.push_back(std::string(base) + modifier);
    out.emplace_back(base);
  }
  const std::string lang(base.substr(0, under));
  if (!modifier.empty()) out.push_back(lang + modifier);
  out.push_back(lang);
  return out;
}

std::vector<std::string> LanguagesFromEnvironment(const std::function<const char*(const char*)>& env) {
  std::vector<std::string> out;
  // Returns false only for English, which ends the list. A code that is not a language adds
  // nothing and lets the list go on. Repeats keep their first place: "de_AT:de_DE" gives de_AT,
  // de, de_DE.
  auto add = [&](std::string_view code) {
    if (IsEnglish(code)) return false;
    for (std::string& l : LanguageFallbacks(code))
      if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(std::move(l));
    return true;
  };
  // This view points at what env returned, so that text must stay valid through the later call for
  // LANGUAGE.
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = env(name);
    if (v && *v) {
      locale = v;
      break;
    }
  }
  if (const char* list = env("LANGUAGE"); list && *list) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      const std::string_view one = rest.substr(0, colon);
      // Leaves without adding the locale: with LANGUAGE "de:en:fr" and LANG "fr_FR" the result is
      // de alone.
      if (!one.empty() && !add(one)) return out;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  if (!locale.empty()) add(locale);
  return out;
}

std::vector<fs::path> LocaleFolderCandidates(const fs::path& executableFolder) {
  return DataFolderCandidates(executableFolder, "locale", "locale");
}

fs::path CatalogueFile(const fs::path& folder, std::string_view language, std::string_view domain) {
  return folder / std::string(language) / "LC_MESSAGES" / (std::string(domain) + ".mo");
}

std::string ChooseLanguage(std::string_view option, const std::vector<fs::path>& folders, std::string_view domain,
                           const std::function<const char*(const char*)>& env) {
  std::vector<std::string> wanted;
  if (!option.empty()) {
    if (!IsLanguageCode(option)) {
      log::Error("--language \"{}\" is not a language code (such as de, fr or pt_BR); the game speaks English", option);
      translation::Use("en", nullptr);
      return "en";
    }
    if (IsEnglish(option)) {
      translation::Use("en", nullptr);
      return "en";
    }
    wanted = LanguageFallbacks(option);
  } else {
    wanted = LanguagesFromEnvironment(env);
  }
  // Languages are the outer loop, so a better language in the last folder beats a lesser one in
  // the first.
  for (const std::string& language : wanted) {
    for (const fs::path& folder : folders) {
      const fs::path file = CatalogueFile(folder, language, domain);
      const SmallFile read = ReadSmallFile(file);
      // A missing file is the normal case and stays silent; one that is there but fails is logged,
      // and the search goes on.
      if (read.status == SmallFile::Status::Missing) continue;
      auto catalogue = std::make_shared<Catalogue>();
      std::string error;
      if (read.status != SmallFile::Status::Read) {
        error = read.error;
      } else if (catalogue->Load(read.bytes, error)) {
        log::Info("Texts in {} from {} ({} texts)", language, file.string(), catalogue->size());
        translation::Use(language, std::move(catalogue));
        return language;
      }
      log::Error("The catalogue {} does not read ({}); it is passed over", file.string(), error);
    }
  }
  std::string looked;
  for (const fs::path& f : folders) looked += (looked.empty() ? "" : ", ") + f.string();
  if (!option.empty())
    log::Error("No catalogue for --language \"{}\" (looked in {}); the game speaks English", option, looked);
  else if (!wanted.empty())
    log::Info("No catalogue for the desktop's language ({}); the game speaks English", fmt::join(wanted, ":"));
  translation::Use("en", nullptr);
  return "en";
}

}  // namespace eng
