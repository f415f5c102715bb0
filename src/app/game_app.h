#pragma once
// The executable: reads the command line, builds the engine and the desktop
// platform, registers the game's content and runs frames until the game quits or
// the automation script ends.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string scene;
  std::string script;
  int frames = -1;
  std::string dumpState;
  std::string screenshot;
  std::string prefsDir;
  int width = 1280;
  int height = 720;
  double fixedDt = 1.0 / 60.0;
  std::string deviceModel;
  bool randomDeal = false;
  std::string audioOut;
  std::string ads = "house";  // house, none, fail or slow
  std::string serverUrl;  // the maker's web server; empty: none
  std::string caFile;
  std::string gameServiceTest;  // test runs: a scripted game service answering "succeed" or "fail"
  std::string cardSet;
  std::string date;  // YYYY-MM-DD taken for today (the daily deal); empty: the local date
  std::string language;  // --language: a catalogue's code; empty: the desktop's locale
  // Insets in pixels, left, top, right, bottom: what a phone's cut-out would cover.
  int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
};

// "L,T,R,B", four whole numbers of pixels from 0 to 16384; false (and nothing set)
// otherwise.
bool ParseSafeArea(const std::string& text, AppOptions& out);
// --seed: a whole number that fits 64 bits, no sign; false for anything else.
bool ParseSeed(const std::string& text, uint64_t& seed);
// --fixed-dt: a finite number of seconds from 0.0001 to 1; false for anything else.
bool ParseFrameSeconds(const std::string& text, double& seconds);

// One switch as --help lists it: its names ("--seed"; "-h,--help"), the value it
// takes ("N", empty for a flag) and what it does.
struct SwitchHelp {
  std::string names;
  std::string value;
  std::string description;
};
// Every switch --help lists, in its order (the manual page is made from this).
std::vector<SwitchHelp> CommandLineHelp();

// Parses argv; returns -1 to go on, or the exit status (after --help, --version
// or an error, with its message printed).
int ParseCommandLine(int argc, char** argv, AppOptions& out);
int Run(const AppOptions& options);

}  // namespace app
