// The catalogues keep up with the code: every text the code marks for translation
// is in the template, every language translates every one of them (nothing left
// empty or fuzzy, no placeholder lost), and the compiled catalogue the game reads
// gives those same translations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/small_file.h"
#include "engine/text/catalogue.h"
#include "engine/text/translation.h"

namespace fs = std::filesystem;

namespace {

struct PoEntry {
  std::string msgid, plural;
  std::vector<std::string> msgstr;
  bool fuzzy = false;
};

std::string Unquote(const std::string& line, size_t from) {
  std::string out;
  const size_t open = line.find('"', from), close = line.rfind('"');
  for (size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\' || i + 1 >= close) {
      out += line[i];
      continue;
    }
    const char c = line[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// The entries of a .po or .pot file, by msgid (the header left out).
std::map<std::string, PoEntry> ReadPo(const fs::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << file;
  std::map<std::string, PoEntry> out;
  PoEntry e;
  std::string* field = nullptr;
  auto finish = [&] {
    if (!e.msgid.empty()) out[e.msgid] = e;
    e = PoEntry();
    field = nullptr;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("#~", 0) == 0) continue;  // obsolete: no longer in the code
    if (line.rfind("#,", 0) == 0) {
      if (field) finish();
      if (line.find("fuzzy") != std::string::npos) e.fuzzy = true;
    } else if (line.rfind("msgid_plural ", 0) == 0) {
      field = &e.plural;
      *field = Unquote(line, 12);
    } else if (line.rfind("msgid ", 0) == 0) {
      if (field) finish();
      field = &e.msgid;
      *field = Unquote(line, 5);
    } else if (line.rfind("msgstr", 0) == 0) {
      e.msgstr.emplace_back();
      field = &e.msgstr.back();
      *field = Unquote(line, 6);
    } else if (!line.empty() && line[0] == '"' && field) {
      *field += Unquote(line, 0);
    } else if (line.empty() && field) {
      finish();
    }
  }
  finish();
  return out;
}

size_t Count(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
  return n;
}

std::vector<std::string> Languages() {
  std::ifstream in(fs::path(TRIPEAKS_SOURCE_DIR) / "po" / "LINGUAS");
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

TEST(Translations, EveryTextOfTheCodeIsInTheTemplateAndEveryCatalogue) {
  const fs::path source = TRIPEAKS_SOURCE_DIR;
  const fs::path fresh = fs::temp_directory_path() / ("tripeaks-extract-" + std::to_string(::getpid()) + ".pot");
  const std::string cmd = (source / "po" / "extract.sh").string() + " " + fresh.string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const auto code = ReadPo(fresh);
  fs::remove(fresh);
  const auto pot = ReadPo(source / "po" / "tripeaks.pot");
  // Enough to know the markers were found at all.
  ASSERT_GT(code.size(), 100u);
  for (auto& [id, e] : code) EXPECT_TRUE(pot.count(id)) << "not in po/tripeaks.pot (run po/update.sh): \"" << id << '"';
  for (auto& [id, e] : pot) EXPECT_TRUE(code.count(id)) << "in po/tripeaks.pot but no longer in the code: \"" << id << '"';

  const std::vector<std::string> languages = Languages();
  EXPECT_EQ(languages, (std::vector<std::string>{"de", "es", "fr", "it", "pt_BR"}));
  for (const std::string& lang : languages) {
    SCOPED_TRACE(lang);
    const auto po = ReadPo(source / "po" / (lang + ".po"));
    const eng::SmallFile mo = eng::ReadSmallFile(fs::path(TRIPEAKS_BINARY_DIR) / "locale" / lang / "LC_MESSAGES" /
                                                 "tripeaks.mo");
    ASSERT_EQ(mo.status, eng::SmallFile::Status::Read) << "the build compiles every catalogue";
    eng::Catalogue compiled;
    std::string error;
    ASSERT_TRUE(compiled.Load(mo.bytes, error)) << error;
    for (auto& [id, english] : code) {
      const auto it = po.find(id);
      if (it == po.end()) {
        ADD_FAILURE() << "no translation of \"" << id << '"';
        continue;
      }
      const PoEntry& t = it->second;
      EXPECT_FALSE(t.fuzzy) << "fuzzy: \"" << id << '"';
      EXPECT_EQ(t.msgstr.size(), english.plural.empty() ? 1u : 2u) << '"' << id << '"';
      for (size_t form = 0; form < t.msgstr.size(); ++form) {
        const std::string& s = t.msgstr[form];
        EXPECT_FALSE(s.empty()) << "untranslated: \"" << id << '"';
        EXPECT_EQ(Count(s, "{}"), Count(id, "{}")) << "\"" << s << "\" keeps every {} of \"" << id << '"';
        // Each number the rules quote stays, whatever the words around it.
        for (const char* n : {"10", "20", "25", "30"})
          EXPECT_EQ(Count(s, n), Count(id, n)) << "\"" << s << "\" keeps the " << n << " of \"" << id << '"';
      }
      if (t.msgstr.empty() || t.msgstr[0].empty()) continue;
      // What the game reads from the compiled file is the catalogue's text.
      if (english.plural.empty()) {
        const std::string* read = compiled.Find(id);
        ASSERT_NE(read, nullptr) << '"' << id << '"';
        EXPECT_EQ(*read, t.msgstr[0]);
      } else {
        // Both languages' rules give the singular form for one and the plural for five.
        const std::string* one = compiled.FindPlural(id, 1);
        const std::string* five = compiled.FindPlural(id, 5);
        ASSERT_TRUE(one && five) << '"' << id << '"';
        EXPECT_EQ(*one, t.msgstr[0]);
        EXPECT_EQ(*five, t.msgstr[1]);
      }
    }
  }
}

// A text the player reads that is written straight into a label, a button or a
// dialog, past the markers, would stay English in every language and never reach
// the template. The helpers that set such texts are looked for with a bare literal
// holding a letter; the developers' own screens and the house ads' texts are left
// out on purpose.
TEST(Translations, NoTextThePlayerReadsIsWrittenPastTheMarkers) {
  const std::regex setters[] = {
      std::regex(R"(AddText\(\s*[^,;()]+,\s*"[^"]*[A-Za-z][^"]*")"),
      std::regex(R"((->|\.)text\s*=\s*"[^"]*[A-Za-z][^"]*")"),
      std::regex(R"(buttonText\s*=\s*"[^"]*[A-Za-z][^"]*")"),
      // A helper given an object's name and then its text: Label(g, d, "Title", "PAUSED", ...).
      std::regex(R"(\b(Label|Text|FittedText|AddButton(<[^>]*>)?|BuildButtonObject|Button|row)\(([^;"]|"[^"]*")*?"[A-Za-z0-9]*",\s*"[^"]*[A-Za-z][^"]*")"),
      std::regex(R"(SetNote\("[^"]*")"),
  };
  const std::regex comment(R"(//[^\n]*)");
  const std::set<std::string> developersOwn = {"widgets_screen.cpp", "sandbox_scene.cpp", "card_gallery_scene.cpp",
                                               "ad_objects.cpp"};
  size_t looked = 0;
  for (const char* folder : {"content", "screens", "consent", "ui", "ads", "game", "progress"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TRIPEAKS_SOURCE_DIR) / "src" / folder)) {
      if (entry.path().extension() != ".cpp" || developersOwn.count(entry.path().filename().string())) continue;
      std::ifstream in(entry.path());
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string code = std::regex_replace(ss.str(), comment, "");
      ++looked;
      for (const std::regex& r : setters)
        for (auto it = std::sregex_iterator(code.begin(), code.end(), r); it != std::sregex_iterator(); ++it)
          ADD_FAILURE() << entry.path().lexically_relative(TRIPEAKS_SOURCE_DIR).string() << ": " << it->str()
                        << " -- wrap the text in eng::Tr (src/engine/text/translation.h)";
    }
  }
  EXPECT_GT(looked, 50u);
}

}  // namespace
