#pragma once
// One language's texts, read from a compiled gettext catalogue (a .mo file): the
// English text of each message leads to its translation, and the catalogue's own
// plural rule picks the form for a count. Read by hand rather than through the C
// library's gettext, which says nothing and translates nothing unless the system has
// that locale generated.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// The rule of a catalogue's "Plural-Forms" header: a C expression in n giving the
// index of the form to use.
class PluralRule {
 public:
  // English: one form for 1, another for everything else.
  PluralRule() = default;
  // False (and the rule left as it was) when the text is not an expression this
  // reader understands.
  bool Parse(std::string_view expression, int forms);
  int FormFor(uint64_t n) const;
  int forms() const { return forms_; }

  struct Node;

 private:
  std::shared_ptr<const Node> root_;  // null: n != 1
  int forms_ = 2;
};

class Catalogue {
 public:
  // Reads the bytes of a .mo file. False, with the reason in `error`, when they are
  // not a whole catalogue (then the catalogue is empty).
  bool Load(std::string_view bytes, std::string& error);

  // The translation of `msgid`, or null when the catalogue has none.
  const std::string* Find(std::string_view msgid) const;
  // The translation of a text with a plural: the form the rule picks for n, or
  // null when the catalogue has none.
  const std::string* FindPlural(std::string_view singular, uint64_t n) const;

  size_t size() const { return texts_.size(); }
  const PluralRule& pluralRule() const { return plural_; }

 private:
  struct Entry {
    std::vector<std::string> forms;  // one for a plain text, several for a plural
  };
  std::unordered_map<std::string, Entry> texts_;
  PluralRule plural_;
};

}  // namespace eng
