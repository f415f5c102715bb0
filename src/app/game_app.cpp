#include "app/game_app.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/automation.h"
#include "app/online_setup.h"
#include "app/state_dump.h"
#include "content/content.h"
#include "content/sounds/game_sounds.h"
#include "content/sounds/audio_managers.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/key.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/core/assets_folder.h"
#include "engine/text/translation.h"
#include "app/game_engine.h"
#include "game/tripeaks_game.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/house_ad_network.h"
#include "platform/sdl/sdl_platform.h"
#include "progress/daily_deal.h"
#include "progress/level_manager.h"

namespace app {
namespace {

bool ParseSize(const std::string& s, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  if (std::sscanf(s.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = a;
  h = b;
  return true;
}

bool IsKeyName(const std::string& n) { return eng::KeyFromName(n) != eng::Key::None; }

}  // namespace

bool ParseSeed(const std::string& text, uint64_t& seed) {
  // Digits only: from_chars would take no sign, but strtoull takes "-1" as the
  // largest seed, and a number past 64 bits is refused rather than cut.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  seed = v;
  return true;
}

bool ParseFrameSeconds(const std::string& text, double& seconds) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // NaN and infinities pass any range check written as "below or above".
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || !(v >= 1e-4 && v <= 1.0))
    return false;
  seconds = v;
  return true;
}

bool ParseSafeArea(const std::string& text, AppOptions& o) {
  int v[4] = {};
  char extra = 0;
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &v[0], &v[1], &v[2], &v[3], &extra) != 4) return false;
  // sscanf skips spaces; the switch takes none.
  if (text.find_first_of(" \t+") != std::string::npos) return false;
  for (int x : v)
    if (x < 0 || x > 16384) return false;
  o.safeLeft = v[0];
  o.safeTop = v[1];
  o.safeRight = v[2];
  o.safeBottom = v[3];
  return true;
}

namespace {

constexpr const char* kCommandLineTitle = "TriPeaks solitaire";

// What the switches that need checking read, before they are checked.
struct SwitchTexts {
  std::string seed, size, fixedDt, serverUrl, safeArea;
};

// Every switch of the command line, in the order --help lists them; the manual
// page is made from the same table. Each value is named once (N, FILE, ...): the
// checks' own names would be added to it.
void AddSwitches(CLI::App& cli, AppOptions& o, SwitchTexts& t) {
  cli.set_version_flag("--version", std::string("tripeaks ") + TRIPEAKS_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window, no audio device, fixed frame duration");
  cli.add_option("--seed", t.seed, "Seed of the random source, a whole number from 0 to 18446744073709551615")
      ->type_name("N");
  cli.add_option("--scene", o.scene, "First screen to load")->type_name("NAME");
  cli.add_option("--script", o.script, "Automation script to run (see docs/automation.md)")->type_name("FILE");
  cli.add_option("--frames", o.frames, "Frames to run after the script")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber.description(""));
  cli.add_option("--dump-state", o.dumpState, "Write the state dump (JSON) here when the run ends")
      ->type_name("FILE");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame here when the run ends")
      ->type_name("FILE");
  cli.add_option("--prefs-dir", o.prefsDir, "Folder of the preference file")->type_name("DIR");
  cli.add_option("--size", t.size, "Window size in pixels, WxH (e.g. 1280x720)")->type_name("WxH");
  cli.add_option("--fixed-dt", t.fixedDt, "Frame duration in headless mode, seconds (0.0001 to 1)")
      ->type_name("SECONDS");
  cli.add_option("--device-model", o.deviceModel, "Device model to report (e.g. a television's)")
      ->type_name("TEXT");
  cli.add_flag("--random-deal", o.randomDeal, "Deal boards at random instead of winnable deals");
  cli.add_option("--audio-out", o.audioOut, "Headless: write the mixed sound to this WAV file")->type_name("FILE");
  cli.add_option("--ads", o.ads, "Ad network: house (house ads), none (never fills), fail (every load and show fails), slow (loads outlast the loading screen)")
      ->type_name("MODE")
      ->check(CLI::IsMember({"house", "none", "fail", "slow"}));
  cli.add_option("--server-url", t.serverUrl, "The maker's web server, https://HOST[:PORT] (default: none, no outside requests)")
      ->type_name("URL");
  // Test runs only, so not listed in --help.
  cli.add_option("--game-service-test", o.gameServiceTest, "")
      ->check(CLI::IsMember({"succeed", "fail"}))
      ->group("");
  cli.add_option("--ca-file", o.caFile, "A certificate authority (PEM) to trust besides the system's")
      ->type_name("FILE")
      ->check(CLI::ExistingFile.description(""));
  cli.add_option("--card-set", o.cardSet, "Card set of the boards, as if chosen on the card-set screen")
      ->type_name("NAME");
  cli.add_option("--date", o.date, "The day taken for today: the daily deal and its record (default: the local date)")
      ->type_name("YYYY-MM-DD");
  cli.add_option("--language", o.language,
                 "Language of the game's texts, e.g. de, fr, es, it, pt_BR or en (default: the desktop's, from "
                 "LANGUAGE, LC_ALL, LC_MESSAGES, LANG)")
      ->type_name("CODE");
  cli.add_option("--safe-area", t.safeArea,
                 "Insets in pixels kept clear as a phone's cut-out would be, LEFT,TOP,RIGHT,BOTTOM (e.g. 0,80,0,40)")
      ->type_name("L,T,R,B");
}

}  // namespace

std::vector<SwitchHelp> CommandLineHelp() {
  AppOptions o;
  SwitchTexts t;
  CLI::App cli{kCommandLineTitle};
  AddSwitches(cli, o, t);
  std::vector<SwitchHelp> out;
  for (const CLI::Option* opt : cli.get_options()) {
    if (opt->get_group().empty()) continue;
    SwitchHelp h;
    h.names = opt->get_name(false, true);
    if (opt->get_type_size() != 0) h.value = opt->get_type_name();
    h.description = opt->get_description();
    out.push_back(std::move(h));
  }
  return out;
}

int ParseCommandLine(int argc, char** argv, AppOptions& o) {
  CLI::App cli{kCommandLineTitle};
  SwitchTexts t;
  AddSwitches(cli, o, t);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  o.seedGiven = cli.count("--seed") > 0;
  if (o.seedGiven && !ParseSeed(t.seed, o.seed)) {
    std::fprintf(stderr, "tripeaks: --seed wants a whole number from 0 to 18446744073709551615, got \"%s\"\n",
                 t.seed.c_str());
    return 2;
  }
  if (cli.count("--fixed-dt") > 0 && !ParseFrameSeconds(t.fixedDt, o.fixedDt)) {
    std::fprintf(stderr, "tripeaks: --fixed-dt wants seconds from 0.0001 to 1, got \"%s\"\n", t.fixedDt.c_str());
    return 2;
  }
  if (!t.size.empty() && !ParseSize(t.size, o.width, o.height)) {
    std::fprintf(stderr, "tripeaks: --size wants WxH with each side from 16 to 16384 pixels, got \"%s\"\n",
                 t.size.c_str());
    return 2;
  }
  // A phone's insets are a nicety for a run, not a reason to refuse one.
  if (!t.safeArea.empty() && !ParseSafeArea(t.safeArea, o))
    std::fprintf(stderr,
                 "tripeaks: --safe-area wants LEFT,TOP,RIGHT,BOTTOM, whole pixels from 0 to 16384, got \"%s\"; "
                 "ignored, the whole window is safe\n",
                 t.safeArea.c_str());
  if (!t.serverUrl.empty() && !NormalizeServerUrl(t.serverUrl, o.serverUrl)) {
    std::fprintf(stderr, "tripeaks: --server-url wants https://HOST[:PORT], got \"%s\"\n", t.serverUrl.c_str());
    return 2;
  }
  if (cli.count("--date") > 0 && !progress::CalendarDate::Parse(o.date)) {
    std::fprintf(stderr, "tripeaks: --date wants a day of the calendar as YYYY-MM-DD (e.g. 2026-03-01), got \"%s\"\n",
                 o.date.c_str());
    return 2;
  }
  if (!o.audioOut.empty() && !o.headless) {
    std::fprintf(stderr, "tripeaks: --audio-out works in --headless mode only\n");
    return 2;
  }
  return -1;
}

int Run(const AppOptions& o) {
  const auto launched = std::chrono::steady_clock::now();
  std::shared_ptr<eng::ManualClock> manual;
  eng::EngineOptions eo;
  if (o.headless) {
    manual = std::make_shared<eng::ManualClock>();
    eo.clock = manual;
  }
  eo.prefsFile = o.prefsDir.empty() ? eng::FilePrefStorage::DefaultFile(kApplicationName)
                                    : std::filesystem::path(o.prefsDir) / "prefs.json";
  eo.displayWidth = o.width;
  eo.displayHeight = o.height;
  eo.randomSeed = o.seedGiven ? o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  // Declared before the engine is made, so they go before it at the end.
  std::unique_ptr<eng::Engine> made;
  std::shared_ptr<platform::HouseAdNetwork> ads;
  std::optional<OnlineSetup> online;
  platform::SdlPlatform window;

  // Before anything is built: every text is looked up where it is set.
  eng::ChooseLanguage(o.language, eng::LocaleFolderCandidates(eng::ExecutableFolder()), kApplicationName,
                      [](const char* name) { return std::getenv(name); });

  GameEngineOptions go;
  go.engine = eo;
  go.content.gameServiceTestAnswer = o.gameServiceTest;
  go.beforeContent = [&](eng::Engine& engine) {
    platform::SetUpDesktopDevice(engine.device(), o.deviceModel);
    platform::HouseAdMode adMode = platform::HouseAdMode::House;
    platform::ParseHouseAdMode(o.ads, adMode);
    ads = platform::InstallHouseAdNetwork(engine, adMode);
    online.emplace(o, engine);

    // The first screen's pictures are painted while the window opens.
    content::PrepareFirstScene(engine, o.scene);

    std::string err;
    platform::WindowOptions wo;
    wo.headless = o.headless;
    wo.width = o.width;
    wo.height = o.height;
    wo.safeArea = {o.safeLeft, o.safeTop, o.safeRight, o.safeBottom};
    wo.launched = launched;
    if (!window.Open(wo, err)) {
      std::fprintf(stderr, "tripeaks: %s\n", err.c_str());
      return false;
    }
    engine.render().SetTextService(std::make_shared<platform::CairoTextService>());
    window.PumpEvents(engine);  // learn the real drawable size before content is made
    return true;
  };
  made = MakeGameEngine(std::move(go));
  if (!made) return 3;
  eng::Engine& engine = *made;

  // Scripted runs hear (and record) the same music whatever the machine's speed; a
  // window prepares what each tune begins with while the first screens show.
  if (o.headless)
    content::sounds::DrawMusicBeforeItPlays(engine);
  else
    content::sounds::FindTuneStartsAhead(engine);
  if (o.randomDeal) progress::LevelManager::SetUseRandomAlgorihm(true);
  if (!o.date.empty()) progress::DailyDeal::dateOverride = progress::CalendarDate::Parse(o.date);
  if (!o.cardSet.empty()) {
    if (!engine.HasTemplate(o.cardSet)) {
      std::fprintf(stderr, "tripeaks: unknown card set \"%s\"\n", o.cardSet.c_str());
      return 2;
    }
    progress::LevelManager::cardSetName = o.cardSet;
    progress::LevelManager::hasSkippedRightToTheGameScreen = false;
  }

  std::string first = o.scene.empty() ? content::FirstScene(engine) : o.scene;
  if (!engine.HasScene(first)) {
    std::string known;
    for (auto& n : engine.SceneNames()) known += (known.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "tripeaks: unknown scene \"%s\" (known: %s)\n", first.c_str(), known.c_str());
    return 2;
  }

  std::unique_ptr<AutomationDriver> driver;
  if (!o.script.empty()) {
    std::ifstream in(o.script);
    if (!in) {
      std::fprintf(stderr, "tripeaks: cannot read the script %s\n", o.script.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    ParsedScript parsed = ParseScript(ss.str(), o.script, &IsKeyName);
    if (!parsed.ok()) {
      std::fprintf(stderr, "tripeaks: %s\n", parsed.error.c_str());
      return 2;
    }
    AutomationDriver::Hooks hooks;
    hooks.screenshot = [&](const std::string& path) { return window.SaveScreenshot(engine, path); };
    driver = std::make_unique<AutomationDriver>(engine, window, std::move(parsed), hooks);
  }

  // Headless sound goes to a file: after each frame, exactly that frame's samples.
  eng::WavWriter wav;
  std::vector<float> mixBuffer;
  if (!o.audioOut.empty() && !wav.Open(o.audioOut, engine.audio().sampleRate(), engine.audio().channels())) {
    std::fprintf(stderr, "tripeaks: cannot write the sound file %s\n", o.audioOut.c_str());
    return 2;
  }
  // The window opens its audio device once the first frame is shown.

  // While a board builds its deal behind the loader nothing on screen changes, so
  // those frames are neither drawn nor paced: they run back to back, each on the
  // clocks as any frame, and play starts without a wait.
  engine.onRender = [&] {
    if (!engine.unpacedFrames) window.Present(engine);
  };
  engine.LoadSceneNow(first);
  content::sounds::EnsureAudioManagers(engine);

  int exitCode = 0;
  // After the script: --frames more, or in headless mode none (one without a
  // script); a window stays open until it is closed.
  int extraFrames = o.frames >= 0 ? o.frames : (o.headless ? (driver ? 0 : 1) : -1);
  bool scriptDone = !driver;
  for (;;) {
    if (!scriptDone) {
      AutomationDriver::Status st = driver->BeforeFrame();
      if (st == AutomationDriver::Status::Failed) {
        std::fprintf(stderr, "tripeaks: %s: %s\n", o.script.c_str(), driver->error().c_str());
        exitCode = 1;
        break;
      }
      if (st == AutomationDriver::Status::Finished) {
        scriptDone = true;
        if (driver->quitRequested()) break;
      }
    }
    if (scriptDone) {
      if (extraFrames == 0) break;
      if (extraFrames > 0) --extraFrames;
    }
    if (!window.PumpEvents(engine)) break;
    if (manual) manual->Advance(o.fixedDt);
    online->Update(window.focused());
    if (ads->covering()) {
      // A full-screen ad has the screen: no game frame runs under it.
      ads->CoveredFrame(engine);
      window.Present(engine);
    } else {
      engine.Frame();
    }
    ads->AfterFrame(engine);
    if (wav.isOpen()) {
      engine.audio().MixSeconds(o.fixedDt, mixBuffer);
      if (!wav.Write(mixBuffer.data(), mixBuffer.size() / size_t(engine.audio().channels()))) {
        std::fprintf(stderr, "tripeaks: writing the sound file %s failed\n", o.audioOut.c_str());
        exitCode = 1;
        break;
      }
    }
    if (engine.quitRequested()) break;
    if (!o.headless && !engine.unpacedFrames) window.WaitForNextFrame(engine);
  }

  // The game quit before its script was done (the title's Quit, Ctrl+Q): say where,
  // so that whoever drives it can go on from there.
  if (exitCode == 0 && driver && !scriptDone && driver->currentLine() > 0)
    std::fprintf(stderr, "tripeaks: the game ended at line %d of the script %s, before its end\n",
                 driver->currentLine(), o.script.c_str());
  if (exitCode == 0 && !o.dumpState.empty() && !WriteStateDump(engine, o.dumpState)) exitCode = 1;
  if (exitCode == 0 && !o.screenshot.empty() && !window.SaveScreenshot(engine, o.screenshot)) {
    std::fprintf(stderr, "tripeaks: cannot write the screenshot %s\n", o.screenshot.c_str());
    exitCode = 1;
  }
  if (wav.isOpen() && !wav.Close() && exitCode == 0) {
    std::fprintf(stderr, "tripeaks: cannot finish the sound file %s\n", o.audioOut.c_str());
    exitCode = 1;
  }
  engine.Quit();
  engine.SetAdsSdk(nullptr);
  return exitCode;
}

}  // namespace app
