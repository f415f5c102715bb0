// Writes the game's manual page from its template, with the switches --help lists:
//   man_page TEMPLATE VERSION DATE OUT
// The template's @OPTIONS@ line becomes one entry per switch, @VERSION@ and @DATE@
// the release's number and date.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_app.h"

namespace {

// Text as roff reads it literally: backslashes and minus signs escaped, and a line
// that would start with a control character kept as text.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Switches() {
  std::string out;
  for (const app::SwitchHelp& s : app::CommandLineHelp()) {
    out += ".TP\n";
    std::string names;
    std::istringstream split(s.names);
    for (std::string name; std::getline(split, name, ',');)
      names += (names.empty() ? "" : ", ") + ("\\fB" + Roff(name) + "\\fR");
    if (!s.value.empty()) names += " \\fI" + Roff(s.value) + "\\fR";
    out += names + "\n" + Roff(s.description) + "\n";
  }
  return out;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: man_page TEMPLATE VERSION DATE OUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "man_page: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream read;
  read << in.rdbuf();
  std::string page = read.str();
  if (page.find("@OPTIONS@\n") == std::string::npos) {
    std::fprintf(stderr, "man_page: %s has no @OPTIONS@ line\n", argv[1]);
    return 1;
  }
  ReplaceAll(page, "@OPTIONS@\n", Switches());
  ReplaceAll(page, "@VERSION@", argv[2]);
  ReplaceAll(page, "@DATE@", argv[3]);
  std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) {
    std::fprintf(stderr, "man_page: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
