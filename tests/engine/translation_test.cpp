// The catalogue reader, the plural rules, and how the language is chosen: from the
// command line, else the desktop's variables, each falling back to English.
#include "engine/text/translation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

// A .mo file as msgfmt lays it out: header, the originals' table, the
// translations' table, then the strings, each with its NUL. `swap` writes it in
// the other byte order.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& texts, bool swap = false) {
  // Appends one 32-bit word in the host's byte order, or reversed when `swap` is set. All header
  // and table numbers pass through here; the text bytes themselves are never swapped.
  auto word = [&](std::string& out, uint32_t v) {
    if (swap) v = __builtin_bswap32(v);
    out.append(reinterpret_cast<const char*>(&v), 4);
  };
  const uint32_t n = uint32_t(texts.size());
  // The header is seven words, 28 bytes, and each table row is two words, length and offset. For
  // the five entries of GermanMo the originals' table starts at 28, the translations' at 28 + 40 =
  // 68, and the strings at 68 + 40 = 108.
  const uint32_t originals = 28, translations = originals + 8 * n;
  uint32_t at = translations + 8 * n;
  std::string head, tables, strings;
  word(head, 0x950412de);
  word(head, 0);
  word(head, n);
  word(head, originals);
  word(head, translations);
  // A hash table of size zero, whose offset (the next word) is simply where the strings begin.
  word(head, 0);
  word(head, at);
  std::string second;
  // All originals come first, then all translations, so row i of one table pairs with row i of the
  // other. `at` runs on across both sides because offsets count from the start of the file.
  for (int side = 0; side < 2; ++side)
    for (auto& [id, value] : texts) {
      const std::string& s = side == 0 ? id : value;
      word(tables, uint32_t(s.size()));
      word(tables, at);
      strings += s;
      strings += '\0';
      // The stored length leaves out the closing NUL, but the next string starts after it, hence
      // the 1. A NUL inside a plural entry does count: "{} play", NUL, "{} plays" has length 7 + 1
      // + 8 = 16.
      at += uint32_t(s.size()) + 1;
    }
  return head + tables + strings;
}

const std::string kGermanHeader =
    "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";

// Five entries, the first being the header under the empty id. The plural entry needs the `s`
// suffix, since a plain literal would end at its inner NUL. "Broken {}" has two placeholders in
// German against one in English, so it loads well but cannot be formatted with one argument.
std::string GermanMo(bool swap = false) {
  return MoFile({{"", kGermanHeader},
                 {"NEW DEAL", "NEUES SPIEL"},
                 {"World {}", "Welt {}"},
                 {"{} play\0{} plays"s, "{} Spiel\0{} Spiele"s},
                 {"Broken {}", "Kaputt {} {}"}},
                swap);
}

TEST(Catalogue, ReadsTextsAndPluralsInEitherByteOrder) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    eng::Catalogue c;
    std::string error;
    ASSERT_TRUE(c.Load(GermanMo(swap), error)) << error;
    // Five entries less the header.
    EXPECT_EQ(c.size(), 4u);
    ASSERT_NE(c.Find("NEW DEAL"), nullptr);
    EXPECT_EQ(*c.Find("NEW DEAL"), "NEUES SPIEL");
    EXPECT_EQ(c.Find("QUIT"), nullptr);
    EXPECT_EQ(c.Find(""), nullptr);  // the header is not a text
    // A plural is looked up by its singular alone, the part of the id before the NUL. The header's
    // rule n != 1 gives form 0 for 1, and form 1 for 0 and 7.
    EXPECT_EQ(*c.FindPlural("{} play", 1), "{} Spiel");
    EXPECT_EQ(*c.FindPlural("{} play", 0), "{} Spiele");
    EXPECT_EQ(*c.FindPlural("{} play", 7), "{} Spiele");
  }
}

TEST(Catalogue, RefusesADamagedFileWholeAndSaysWhy) {
  const std::string good = GermanMo();
  std::string badMagic = good;
  badMagic[0] = 'x';
  std::string pastEnd = good;
  // Row 0 of the originals' table has its length in bytes 28 to 31 and its offset in 32 to 35.
  // Byte 35 is the offset's highest in little-endian order, so 108 becomes 0x7f00006c.
  pastEnd[35] = '\x7f';  // the first original's offset, far beyond the file
  std::string noNul = good;
  // The file's last byte is the NUL that closes the last translation.
  noNul.back() = 'x';
  // Each case has to get past the earlier checks to reach its own: 64 letters are longer than the
  // 28-byte header, so only the magic can fail, and 40 bytes hold the whole header but not the
  // tables, which run to 108. The rule in the last case is valid by itself, so it is the count of
  // 40 that is refused.
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "too short"},
      {"cut short", good.substr(0, 20), "too short"},
      {"not a catalogue", std::string(64, 'a'), "magic"},
      {"wrong magic", badMagic, "magic"},
      {"tables cut off", good.substr(0, 40), "beyond"},
      {"string beyond its end", pastEnd, "beyond"},
      {"string without its NUL", noNul, "beyond"},
      {"another charset", MoFile({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a", "b"}}), "UTF-8"},
      {"plural rule that does not read",
       MoFile({{"", "Plural-Forms: nplurals=2; plural=(n !! 1);\n"}, {"a", "b"}}), "plural"},
      {"too many plural forms", MoFile({{"", "Plural-Forms: nplurals=40; plural=n;\n"}, {"a", "b"}}), "plural"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Catalogue cat;
    std::string error;
    // Loading a good file first gives the failed load something to clear; on an empty catalogue
    // the size check below would prove nothing.
    ASSERT_TRUE(cat.Load(good, error));
    EXPECT_FALSE(cat.Load(c.bytes, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(cat.size(), 0u);  // nothing of the file it held before, nothing half-read
    EXPECT_EQ(cat.Find("NEW DEAL"), nullptr);
  }
}

TEST(PluralRule, PicksTheFormOfEachLanguage) {
  // In the Polish rule 22 ends in 2 and 22 % 100 is at least 20, so it takes form 1, while 12 also
  // ends in 2 but lies between 10 and 20 and falls through to form 2. In the last rule n = 3 gives
  // 1 + ((3 / 2) * 0) = 1; adding before multiplying would give 0.
  struct Case {
    const char* rule;
    int forms;
    std::map<uint64_t, int> expect;
  } cases[] = {
      {"(n != 1)", 2, {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},  // German, Spanish, Italian
      {"(n > 1)", 2, {{0, 0}, {1, 0}, {2, 1}, {1000, 1}}},  // French, Brazilian Portuguese
      {"0", 1, {{0, 0}, {1, 0}, {5, 0}}},
      // Polish: the precedence of ?:, ||, && and the comparisons all count.
      {"(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
       3,
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {112, 2}, {122, 1}}},
      // A rule giving a form past the last is held to the last.
      {"n", 2, {{0, 0}, {1, 1}, {9, 1}}},
      {"!(n-1) ? 0 : 1 + n / 2 * 0", 2, {{1, 0}, {3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    eng::PluralRule r;
    ASSERT_TRUE(r.Parse(c.rule, c.forms));
    for (auto [n, form] : c.expect) EXPECT_EQ(r.FormFor(n), form) << "n = " << n;
  }
  // A rule that was never parsed behaves as English does: one form for 1, another for the rest.
  eng::PluralRule english;
  EXPECT_EQ(english.FormFor(1), 0);
  EXPECT_EQ(english.FormFor(2), 1);
  // Missing operands, unbalanced brackets, an unknown name, half a conditional and operators that
  // do not exist must each fail the parse.
  for (const char* bad : {"", "n ==", "(n > 1", "n > 1)", "x", "n ? 1", "n % % 2", "n <> 1"}) {
    SCOPED_TRACE(bad);
    eng::PluralRule r;
    EXPECT_FALSE(r.Parse(bad, 2));
  }
  // Nesting past any real rule is refused, not recursed into until the stack ends.
  eng::PluralRule deep;
  EXPECT_FALSE(deep.Parse(std::string(100, '(') + "n" + std::string(100, ')'), 2));
}

TEST(Language, FallbacksOfACode) {
  // Fallbacks run from the most specific code to the bare language, with the character set
  // dropped. English and the C locales give an empty list, as they need no catalogue. So does
  // anything not shaped like a code, path pieces included, which matters because the code becomes
  // part of a file path.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"de", {"de"}},
      {"de_DE.UTF-8", {"de_DE", "de"}},
      {"pt_BR", {"pt_BR", "pt"}},
      {"sr_RS@latin", {"sr_RS@latin", "sr_RS", "sr@latin", "sr"}},
      {"en", {}},
      {"en_GB.UTF-8", {}},
      {"C", {}},
      {"C.UTF-8", {}},
      {"POSIX", {}},
      {"", {}},
      {"../../etc", {}},
      {"de/../x", {}},
      {"DE", {}},
      {"de_de", {}},
      {"deutsch", {}},
  };
  for (auto& [code, expect] : cases) EXPECT_EQ(eng::LanguageFallbacks(code), expect) << code;
}

TEST(Language, TheDesktopsWishInItsOrder) {
  // For the locale LC_ALL beats LC_MESSAGES, which beats LANG. A language reached twice is listed
  // once: de_AT:de gives de_AT and de, though both entries lead to de. Empty entries between
  // colons are skipped, and an English entry cuts off the locale as well as the rest of LANGUAGE.
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> expect;
  } cases[] = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
      {{{"LANG", "C.UTF-8"}}, {}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR", "fr"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "it_IT"}}, {"it_IT", "it"}},
      // LANGUAGE comes first, every entry of it, then the locale.
      {{{"LANGUAGE", "pt_BR:es"}, {"LANG", "de_DE.UTF-8"}}, {"pt_BR", "pt", "es", "de_DE", "de"}},
      {{{"LANGUAGE", "fr"}, {"LC_ALL", "C"}}, {"fr"}},
      // English in the list is a wish too: what comes after it is not wanted.
      {{{"LANGUAGE", "fr:en:de"}, {"LANG", "it_IT"}}, {"fr"}},
      {{{"LANGUAGE", "::de:"}, {"LANG", ""}}, {"de"}},
      {{{"LANGUAGE", "de_AT:de"}}, {"de_AT", "de"}},
      {{{"LANG", "not a locale"}}, {}},
  };
  for (const Case& c : cases) {
    // Answers as getenv does, with null for a variable that is not set, so unset and empty stay
    // distinct. The pointer belongs to the case's map, which outlives the call.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string said;
    for (auto& [k, v] : c.env) said += k + "=" + v + " ";
    EXPECT_EQ(eng::LanguagesFromEnvironment(env), c.expect) << said;
  }
}

class ChooseLanguage : public testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for the tests within one process.
    root = fs::temp_directory_path() / ("tripeaks_locale_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(root);
    eng::log::SetCapture(true);
    eng::log::ClearCaptured();
  }
  void TearDown() override {
    // The language in use is shared by the whole process, so it goes back to English here;
    // otherwise the next test would start with this one's catalogue.
    eng::translation::Use("en", nullptr);
    eng::log::SetCapture(false);
    fs::remove_all(root);
  }
  void Put(const fs::path& folder, const std::string& lang, const std::string& bytes) {
    const fs::path f = eng::CatalogueFile(folder, lang, "tripeaks");
    fs::create_directories(f.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before anything reads them.
    std::ofstream(f, std::ios::binary) << bytes;
  }
  static std::string One(const std::string& text) {
    return MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"NEW DEAL", text}});
  }
  fs::path root;
  std::map<std::string, std::string> vars;
  // Looks in `vars` at the time of each call, so a test can change a variable between two choices
  // without making a new function.
  std::function<const char*(const char*)> env = [this](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
};

TEST_F(ChooseLanguage, TheOptionOverTheDesktopAndTheFirstFolderThatHasIt) {
  // Both folders hold German with different texts, which shows that the earlier folder in the list
  // wins. French and Portuguese exist only in the second, so the search must go on past the first.
  const fs::path build = root / "build", installed = root / "share";
  Put(build, "de", One("NEUES SPIEL"));
  Put(installed, "de", One("older German"));
  Put(installed, "fr", One("NOUVELLE DONNE"));
  Put(installed, "pt", One("NOVO JOGO (pt)"));
  vars["LANG"] = "de_DE.UTF-8";
  const std::vector<fs::path> folders = {build, installed};

  EXPECT_EQ(eng::ChooseLanguage("", folders, "tripeaks", env), "de");
  EXPECT_EQ(eng::Tr("NEW DEAL"), "NEUES SPIEL");
  EXPECT_EQ(eng::Tr("QUIT"), "QUIT");  // a text the catalogue lacks stays English
  // With no catalogue entry the count still picks between the two English texts: 2 takes the
  // plural.
  EXPECT_EQ(eng::TrN("a card", "cards", 2), "cards");

  // LANG still asks for German here, so only the option can bring French.
  EXPECT_EQ(eng::ChooseLanguage("fr", folders, "tripeaks", env), "fr");
  EXPECT_EQ(eng::Tr("NEW DEAL"), "NOUVELLE DONNE");
  // No pt_BR catalogue: its language's own.
  EXPECT_EQ(eng::ChooseLanguage("pt_BR", folders, "tripeaks", env), "pt");
  EXPECT_EQ(eng::Tr("NEW DEAL"), "NOVO JOGO (pt)");
  EXPECT_EQ(eng::ChooseLanguage("en", folders, "tripeaks", env), "en");
  EXPECT_EQ(eng::Tr("NEW DEAL"), "NEW DEAL");
  EXPECT_EQ(eng::translation::Current(), nullptr);
}

TEST_F(ChooseLanguage, EnglishWithALogLineForWhatCannotBeHad) {
  const fs::path folder = root / "locale";
  Put(folder, "de", "not a catalogue at all, just some bytes");
  Put(folder, "it", One("NUOVA PARTITA"));
  const std::vector<fs::path> folders = {folder};
  struct Case {
    const char* option;
    const char* language;  // LANGUAGE
    const char* chosen;
    const char* logSays;  // empty: nothing to say
  } cases[] = {
      {"xx", "", "en", "No catalogue for --language \"xx\""},
      {"../it", "", "en", "is not a language code"},
      {"de", "", "en", "does not read"},
      {"", "de:it", "it", "does not read"},  // the damaged one is passed over
      {"", "nl", "en", "No catalogue for the desktop's language (nl)"},
      {"", "", "en", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " / " + c.language);
    eng::log::ClearCaptured();
    vars["LANGUAGE"] = c.language;
    // Every case starts from Italian with an empty catalogue. A result of "en" must then have been
    // set, not left over, and the case that ends in Italian must have loaded the real file, since
    // the empty one would show "NEW DEAL".
    eng::translation::Use("it", std::make_shared<eng::Catalogue>());
    EXPECT_EQ(eng::ChooseLanguage(c.option, folders, "tripeaks", env), c.chosen);
    EXPECT_EQ(eng::translation::Code(), c.chosen);
    if (*c.logSays) {
      EXPECT_NE(eng::log::Captured().find(c.logSays), std::string::npos) << eng::log::Captured();
    }
    EXPECT_EQ(eng::Tr("NEW DEAL"), std::string(c.chosen) == "it" ? "NUOVA PARTITA" : "NEW DEAL");
  }
}

TEST_F(ChooseLanguage, ATranslationThatDoesNotFormatIsShownInEnglish) {
  Put(root, "de", GermanMo());
  ASSERT_EQ(eng::ChooseLanguage("de", {root}, "tripeaks", env), "de");
  EXPECT_EQ(eng::TrFormat("World {}", 3), "Welt 3");
  // The first number picks the plural form, the second fills the placeholder.
  EXPECT_EQ(eng::TrNFormat("{} play", "{} plays", 1, 1), "1 Spiel");
  EXPECT_EQ(eng::TrNFormat("{} play", "{} plays", 4, 4), "4 Spiele");
  eng::log::ClearCaptured();
  EXPECT_EQ(eng::TrFormat("Broken {}", 3), "Broken 3");
  EXPECT_NE(eng::log::Captured().find("does not format"), std::string::npos);
  // Told once, however often it is shown.
  eng::log::ClearCaptured();
  // The argument differs from the first call's, so the warning is remembered for the text and not
  // for the formatted result.
  EXPECT_EQ(eng::TrFormat("Broken {}", 4), "Broken 4");
  EXPECT_EQ(eng::log::Captured(), "");
}

}  // namespace
