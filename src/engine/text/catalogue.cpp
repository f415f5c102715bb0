/*
 * Reads a compiled gettext catalogue from memory and looks up its translations, choosing plural
 * forms by the rule in the file's header. Load checks the layout, copies the texts into a map
 * keyed by the English singular, and hands the header's expression to PluralRule. A recursive
 * descent parser turns that expression into a tree, which FormFor evaluates for a number on each
 * plural lookup. Parse errors travel upwards as null nodes, and a load replaces the catalogue's
 * contents only once the whole file has been accepted.
 */
#include "engine/text/catalogue.h"

#include <fmt/format.h>

#include <cctype>
#include <cstring>

namespace eng {

// ---- the plural rule ----

struct PluralRule::Node {
  // The order matters: Make treats everything from Mul onwards as needing a second operand, so
  // one-operand kinds must stay before it.
  enum class Op { Number, N, Not, Neg, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, Choose };
  Op op = Op::Number;
  // Read for Number nodes only.
  uint64_t value = 0;
  std::shared_ptr<const Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using NodePtr = std::shared_ptr<const Node>;

// A recursive descent over C's precedence, as far as plural rules use it.
class RuleParser {
 public:
  explicit RuleParser(std::string_view s) : s_(s) {}

  // The whole text must be used up: "n != 1 x" is refused because of what follows the rule.
  NodePtr ParseAll() {
    NodePtr n = Conditional();
    Skip();
    return n && pos_ == s_.size() ? n : nullptr;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Takes the token if it comes next. On a mismatch only white space has been skipped, so the
  // caller can go on to try another operator.
  bool Eat(std::string_view token) {
    Skip();
    if (s_.substr(pos_, token.size()) != token) return false;
    // "<" must not take the first half of "<=", nor "!" of "!=".
    if (token.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' && std::strchr("<>!=", token[0]))
      return false;
    pos_ += token.size();
    return true;
  }
  // A missing operand makes the result null, so a failure deep in the rule reaches ParseAll
  // without a check at every level.
  static NodePtr Make(Node::Op op, NodePtr a, NodePtr b = nullptr, NodePtr c = nullptr) {
    if (!a || (op >= Node::Op::Mul && op != Node::Op::Choose && !b) || (op == Node::Op::Choose && (!b || !c)))
      return nullptr;
    auto n = std::make_shared<Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    n->c = std::move(c);
    return n;
  }

  NodePtr Conditional() {
    // The early returns leave the depth raised, which does no harm: their null makes the whole
    // parse fail.
    if (++depth_ > 64) return nullptr;  // a rule nested past reason is refused, not recursed into
    NodePtr cond = Or();
    if (cond && Eat("?")) {
      NodePtr yes = Conditional();
      if (!Eat(":")) return nullptr;
      // Recursing here makes the operator group to the right, so "a ? 0 : b ? 1 : 2" reads as "a ?
      // 0 : (b ? 1 : 2)".
      NodePtr no = Conditional();
      cond = Make(Node::Op::Choose, cond, yes, no);
    }
    --depth_;
    return cond;
  }
  NodePtr Or() {
    NodePtr l = And();
    while (l && Eat("||")) l = Make(Node::Op::Or, l, And());
    return l;
  }
  NodePtr And() {
    NodePtr l = Equality();
    while (l && Eat("&&")) l = Make(Node::Op::And, l, Equality());
    return l;
  }
  NodePtr Equality() {
    NodePtr l = Relation();
    for (;;) {
      if (!l) return l;
      if (Eat("==")) l = Make(Node::Op::Eq, l, Relation());
      else if (Eat("!=")) l = Make(Node::Op::Ne, l, Relation());
      else return l;
    }
  }
  NodePtr Relation() {
    NodePtr l = Sum();
    for (;;) {
      if (!l) return l;
      if (Eat("<=")) l = Make(Node::Op::Le, l, Sum());
      else if (Eat(">=")) l = Make(Node::Op::Ge, l, Sum());
      else if (Eat("<")) l = Make(Node::Op::Lt, l, Sum());
      else if (Eat(">")) l = Make(Node::Op::Gt, l, Sum());
      else return l;
    }
  }
  // Folding into the left operand groups from the left: "9 - 3 - 2" is (9 - 3) - 2 = 4. The other
  // binary levels work the same way.
  NodePtr Sum() {
    NodePtr l = Product();
    for (;;) {
      if (!l) return l;
      if (Eat("+")) l = Make(Node::Op::Add, l, Product());
      else if (Eat("-")) l = Make(Node::Op::Sub, l, Product());
      else return l;
    }
  }
  NodePtr Product() {
    NodePtr l = Unary();
    for (;;) {
      if (!l) return l;
      if (Eat("*")) l = Make(Node::Op::Mul, l, Unary());
      else if (Eat("/")) l = Make(Node::Op::Div, l, Unary());
      else if (Eat("%")) l = Make(Node::Op::Mod, l, Unary());
      else return l;
    }
  }
  NodePtr Unary() {
    // Shares its counter with Conditional, so each nested parenthesis uses two of the 64 levels,
    // and a long run of "!" or "-" is bounded too.
    if (++depth_ > 64) return nullptr;
    NodePtr r;
    if (Eat("!")) r = Make(Node::Op::Not, Unary());
    else if (Eat("-")) r = Make(Node::Op::Neg, Unary());
    else r = Primary();
    --depth_;
    return r;
  }
  NodePtr Primary() {
    Skip();
    if (Eat("(")) {
      NodePtr n = Conditional();
      return Eat(")") ? n : nullptr;
    }
    if (pos_ < s_.size() && s_[pos_] == 'n') {
      ++pos_;
      auto n = std::make_shared<Node>();
      n->op = Node::Op::N;
      return n;
    }
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      uint64_t v = 0;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
        // Checked before each further digit, so the value stays near ten thousand million at most
        // and cannot overflow 64 bits.
        if (v > 1'000'000'000) return nullptr;
        v = v * 10 + uint64_t(s_[pos_++] - '0');
      }
      auto n = std::make_shared<Node>();
      n->value = v;
      return n;
    }
    return nullptr;
  }

  std::string_view s_;
  size_t pos_ = 0;
  int depth_ = 0;
};

// Operands are evaluated on demand, so "&&", "||" and "?:" skip the side they don't need, as in C.
// Arithmetic is unsigned and wraps: "n - 2" for n = 1 is a huge number, not -1.
uint64_t Evaluate(const Node& n, uint64_t x) {
  using Op = Node::Op;
  auto a = [&] { return Evaluate(*n.a, x); };
  auto b = [&] { return Evaluate(*n.b, x); };
  switch (n.op) {
    case Op::Number: return n.value;
    case Op::N: return x;
    case Op::Not: return !a();
    case Op::Neg: return uint64_t(0) - a();
    case Op::Mul: return a() * b();
    // A zero divisor yields 0 instead of a crash, as the rule comes from a file.
    case Op::Div: { const uint64_t d = b(); return d ? a() / d : 0; }
    case Op::Mod: { const uint64_t d = b(); return d ? a() % d : 0; }
    case Op::Add: return a() + b();
    case Op::Sub: return a() - b();
    case Op::Lt: return a() < b();
    case Op::Gt: return a() > b();
    case Op::Le: return a() <= b();
    case Op::Ge: return a() >= b();
    case Op::Eq: return a() == b();
    case Op::Ne: return a() != b();
    case Op::And: return a() && b();
    case Op::Or: return a() || b();
    case Op::Choose: return a() ? b() : Evaluate(*n.c, x);
  }
  return 0;
}

}  // namespace

// Members are set only after the parse succeeds, so a refused expression leaves the previous rule
// in force.
bool PluralRule::Parse(std::string_view expression, int forms) {
  // Real rules are a line long; a longer one would only nest deeper.
  if (forms < 1 || forms > 6 || expression.size() > 512) return false;
  NodePtr root = RuleParser(expression).ParseAll();
  if (!root) return false;
  root_ = std::move(root);
  forms_ = forms;
  return true;
}

// Without a parsed rule, 1 picks form 0 and any other number form 1. With "n%10==1 && n%100!=11 ?
// 0 : 1", 21 picks form 0 and 11 picks form 1. A result past the last form is brought back to it:
// 5 with three forms gives 2.
int PluralRule::FormFor(uint64_t n) const {
  const uint64_t i = root_ ? Evaluate(*root_, n) : uint64_t(n != 1);
  return i < uint64_t(forms_) ? int(i) : forms_ - 1;
}

// ---- the .mo file ----

namespace {

constexpr uint32_t kMagic = 0x950412de;

// The header's "Plural-Forms: nplurals=N; plural=EXPR;" line.
bool ReadPluralForms(const std::string& header, PluralRule& rule, std::string& error) {
  const size_t at = header.find("Plural-Forms:");
  if (at == std::string::npos) return true;  // English's rule, as msgfmt assumes
  const size_t end = header.find('\n', at);
  const std::string line = header.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const size_t np = line.find("nplurals=");
  // The 9 steps over "nplurals=", so the expression is looked for after the count.
  const size_t pl = line.find("plural=", np == std::string::npos ? 0 : np + 9);
  if (np == std::string::npos || pl == std::string::npos) {
    error = fmt::format("its plural rule does not read: \"{}\"", line);
    return false;
  }
  // The conversion stops at the semicolon; text that is no number gives 0, which Parse refuses.
  const int forms = std::atoi(line.c_str() + np + 9);
  std::string expr = line.substr(pl + 7);
  if (const size_t semi = expr.rfind(';'); semi != std::string::npos) expr.resize(semi);
  if (!rule.Parse(expr, forms)) {
    error = fmt::format("its plural rule does not read: \"{}\"", line);
    return false;
  }
  return true;
}

}  // namespace

// The old contents go first and the new ones are built in locals, so a failed load leaves an empty
// catalogue with the default rule and the reason in `error`.
bool Catalogue::Load(std::string_view bytes, std::string& error) {
  texts_.clear();
  plural_ = PluralRule();
  // Keeps the header reads below within the buffer.
  if (bytes.size() < 28) {
    error = "it is too short to be a catalogue";
    return false;
  }
  // Copied rather than cast, since the offsets come from the file and may be unaligned.
  auto word = [&](size_t at, bool swap) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return swap ? __builtin_bswap32(v) : v;
  };
  const uint32_t magic = word(0, false);
  // A magic number that matches only when its bytes are reversed marks a file of the other byte
  // order; every later word is then swapped.
  const bool swap = magic != kMagic;
  if (swap && __builtin_bswap32(magic) != kMagic) {
    error = "it is not a compiled catalogue (wrong magic number)";
    return false;
  }
  // The upper 16 bits hold the major revision; 0 and 1 are accepted with any minor one.
  if ((word(4, swap) >> 16) > 1) {
    error = fmt::format("its format revision {} is unknown", word(4, swap));
    return false;
  }
  // Widened to 64 bits so that sums and products of the file's 32-bit values cannot wrap past the
  // range checks.
  const uint64_t count = word(8, swap), originals = word(12, swap), translations = word(16, swap);
  const uint64_t size = bytes.size();
  if (originals + count * 8 > size || translations + count * 8 > size) {
    error = fmt::format("its tables of {} texts lie beyond its {} bytes", count, size);
    return false;
  }
  // A string of the table at `table`, entry i: its length and offset, then a NUL.
  auto text = [&](uint64_t table, uint64_t i, std::string_view& out) {
    const uint64_t length = word(size_t(table + i * 8), swap), offset = word(size_t(table + i * 8 + 4), swap);
    // Not merely ">": the closing NUL at offset + length must itself lie inside the file.
    if (offset + length >= size || bytes[size_t(offset + length)] != '\0') return false;
    out = bytes.substr(size_t(offset), size_t(length));
    return true;
  };
  std::unordered_map<std::string, Entry> texts;
  std::string header;
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view id, value;
    if (!text(originals, i, id) || !text(translations, i, value)) {
      error = fmt::format("text {} of {} lies beyond its end", i + 1, count);
      return false;
    }
    // The entry with the empty id carries the header, not a text to look up.
    if (id.empty()) {
      header = std::string(value);
      continue;
    }
    // A plural's English is "singular\0plural", its translation the forms joined by
    // NULs; only the singular is looked up.
    const std::string_view key = id.substr(0, id.find('\0'));
    Entry e;
    size_t start = 0;
    // Empty parts are kept, so each form stays at the index the rule gives: "a", NUL, NUL, "c"
    // makes three forms.
    for (;;) {
      const size_t nul = value.find('\0', start);
      e.forms.emplace_back(value.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
      if (nul == std::string_view::npos) break;
      start = nul + 1;
    }
    // msgfmt leaves untranslated texts out, but a hand-made file may hold empty ones.
    if (e.forms.size() == 1 && e.forms[0].empty()) continue;
    // If an id occurs twice, the later entry wins.
    texts[std::string(key)] = std::move(e);
  }
  // A header that names no charset is accepted.
  if (header.find("charset=") != std::string::npos && header.find("charset=UTF-8") == std::string::npos) {
    error = "its texts are not UTF-8";
    return false;
  }
  PluralRule rule;
  if (!ReadPluralForms(header, rule, error)) return false;
  // Nothing can be refused from here on, so the new contents take over.
  texts_ = std::move(texts);
  plural_ = rule;
  return true;
}

// For a plural entry this is its first form. The pointer leads into the catalogue and must not be
// kept across a Load.
const std::string* Catalogue::Find(std::string_view msgid) const {
  const auto it = texts_.find(std::string(msgid));
  return it == texts_.end() || it->second.forms.empty() ? nullptr : &it->second.forms[0];
}

const std::string* Catalogue::FindPlural(std::string_view singular, uint64_t n) const {
  const auto it = texts_.find(std::string(singular));
  if (it == texts_.end() || it->second.forms.empty()) return nullptr;
  const auto& forms = it->second.forms;
  const size_t i = size_t(plural_.FormFor(n));
  // An entry may hold fewer forms than the rule counts; its last one then serves. The check above
  // keeps size() - 1 from wrapping.
  const std::string& form = forms[std::min(i, forms.size() - 1)];
  return form.empty() ? nullptr : &form;
}

}  // namespace eng
