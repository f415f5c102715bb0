#include "content/sounds/game_sounds.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/clip_names.h"
#include "content/sounds/music_tracks.h"
#include "content/sounds/sound_effects.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace content::sounds {

namespace {

constexpr const char* kSynthesisName = "music synthesis";

// The tunes take most of the synthesis time and their float canvases most of its
// memory, so they are drawn after start-up on one worker, one at a time: the first
// frame never waits for them, and only one tune's working buffers exist at once.
// Their clips are registered at once and stay silent until filled.
class MusicSynthesis {
 public:
  using Track = std::pair<std::shared_ptr<eng::AudioClip>, Canvas (*)()>;

  explicit MusicSynthesis(std::vector<Track> tracks) : tracks_(std::move(tracks)) {
    worker_ = std::thread([this] { Run(); });
  }
  // Engine teardown waits for the tune being drawn and skips the rest; nothing else
  // touches the clips.
  ~MusicSynthesis() {
    stop_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
  }
  MusicSynthesis(const MusicSynthesis&) = delete;
  MusicSynthesis& operator=(const MusicSynthesis&) = delete;

  // Returns once every tune is drawn, or has failed and stays silent.
  void Wait() const { done_.wait(false, std::memory_order_acquire); }

 private:
  void Run() {
    const auto began = std::chrono::steady_clock::now();
    for (const Track& t : tracks_) {
      if (stop_.load(std::memory_order_relaxed)) break;
      // The canvas, its tone cache and echo buffer are gone before the next tune.
      if (!t.first->Fill(t.second().samples())) eng::log::Error("MusicSynthesis: \"{}\" stays silent", t.first->name());
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    eng::log::Info("MusicSynthesis: {} tunes in {:.0f} ms", tracks_.size(), ms);
    done_.store(true, std::memory_order_release);
    done_.notify_all();
  }

  std::vector<Track> tracks_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::thread worker_;
};

}  // namespace

void RegisterGameSounds(eng::Engine& engine) {
  using namespace audio::clip_names;
  const auto began = std::chrono::steady_clock::now();
  std::vector<std::pair<std::string, Canvas>> all;
  all.emplace_back(kCardClicked, CardClick());
  all.emplace_back(kCantMoveCard, CantMoveThud());
  for (int i = 0; i < kChimeCount; ++i) all.emplace_back(std::string(kCardMatched) + std::to_string(i), MatchChime(i));
  all.emplace_back(kExtraCardClicked, DrawSwish());
  all.emplace_back(kJoystickNav, NavTick());
  all.emplace_back(kButtonClick, ButtonClick());
  all.emplace_back(kStartLevel, LevelStart());
  all.emplace_back(kNewRow, ExitTones());
  all.emplace_back(kScore, ScorePop());
  all.emplace_back(kWorldUnlock, WorldUnlock());
  all.emplace_back(kLevelClear, LevelClear());
  all.emplace_back(kNewHighScore, NewHighScore());
  for (auto& [name, canvas] : all)
    if (auto clip = std::move(canvas).ToClip(name)) engine.resources().Add<eng::AudioClip>(name, std::move(clip));

  std::vector<MusicSynthesis::Track> tracks;
  const std::pair<std::string, Canvas (*)()> tunes[] = {{std::string(kTitleMusic) + "0", TitleTuneMorning},
                                                        {std::string(kTitleMusic) + "1", TitleTuneWaltz},
                                                        {kBoardMusic, BoardTune}};
  for (const auto& [name, draw] : tunes) {
    auto clip = eng::AudioClip::CreatePending(name, 2, kRate);
    engine.resources().Add<eng::AudioClip>(name, clip);
    tracks.emplace_back(std::move(clip), draw);
  }
  // A second registration (tests) first lets the earlier worker finish.
  engine.resources().Add<MusicSynthesis>(kSynthesisName, nullptr);
  engine.resources().Add<MusicSynthesis>(kSynthesisName, std::make_shared<MusicSynthesis>(std::move(tracks)));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  eng::log::Info("RegisterGameSounds: {} effects in {:.0f} ms; the music follows", all.size(), ms);
}

void WaitForGameMusic(eng::Engine& engine) {
  if (auto synthesis = engine.resources().Get<MusicSynthesis>(kSynthesisName)) synthesis->Wait();
}

}  // namespace content::sounds
