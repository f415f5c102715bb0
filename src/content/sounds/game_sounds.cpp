#include "content/sounds/game_sounds.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/clip_names.h"
#include "content/art/drawn_ahead.h"
#include "content/sounds/music_tracks.h"
#include "content/sounds/sound_effects.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace content::sounds {

namespace {

constexpr const char* kSynthesisName = "music synthesis";

// The sounds are drawn after start-up on one worker, one at a time: the first frame
// never waits for them, and only one sound's working buffers exist at once. The
// effects come first (the first screen plays none, and they are short), then the
// tunes. Every clip is registered at once and stays silent until filled.
class MusicSynthesis {
 public:
  using Track = std::pair<std::shared_ptr<eng::AudioClip>, std::function<Canvas()>>;

  // Starts once the pictures in `after` are drawn: the first frame waits for
  // those, and their buffers and a tune's are then never there at once.
  MusicSynthesis(std::vector<Track> tracks, std::vector<std::shared_future<eng::TexturePtr>> after)
      : tracks_(std::move(tracks)), after_(std::move(after)) {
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
    for (const auto& f : after_) f.wait();
    after_.clear();
    const auto began = std::chrono::steady_clock::now();
    for (const Track& t : tracks_) {
      if (stop_.load(std::memory_order_relaxed)) break;
      // The canvas, its tone cache and echo buffer are gone before the next sound.
      const Canvas c = t.second();
      if (c.channels() != t.first->channels())
        eng::log::Error("MusicSynthesis: \"{}\" was drawn with {} channels, not {}; it stays silent", t.first->name(),
                        c.channels(), t.first->channels());
      else if (!t.first->Fill(c.samples()))
        eng::log::Error("MusicSynthesis: \"{}\" stays silent", t.first->name());
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    eng::log::Info("MusicSynthesis: {} sounds in {:.0f} ms", tracks_.size(), ms);
    done_.store(true, std::memory_order_release);
    done_.notify_all();
  }

  std::vector<Track> tracks_;
  std::vector<std::shared_future<eng::TexturePtr>> after_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::thread worker_;
};

}  // namespace

void RegisterGameSounds(eng::Engine& engine) {
  using namespace audio::clip_names;
  std::vector<std::pair<std::string, std::function<Canvas()>>> sounds;
  sounds.emplace_back(kCardClicked, CardClick);
  sounds.emplace_back(kCantMoveCard, CantMoveThud);
  for (int i = 0; i < kChimeCount; ++i)
    sounds.emplace_back(std::string(kCardMatched) + std::to_string(i), [i] { return MatchChime(i); });
  sounds.emplace_back(kExtraCardClicked, DrawSwish);
  sounds.emplace_back(kJoystickNav, NavTick);
  sounds.emplace_back(kButtonClick, ButtonClick);
  sounds.emplace_back(kStartLevel, LevelStart);
  sounds.emplace_back(kNewRow, ExitTones);
  sounds.emplace_back(kScore, ScorePop);
  sounds.emplace_back(kWorldUnlock, WorldUnlock);
  sounds.emplace_back(kLevelClear, LevelClear);
  sounds.emplace_back(kNewHighScore, NewHighScore);
  const size_t effects = sounds.size();
  sounds.emplace_back(std::string(kTitleMusic) + "0", TitleTuneMorning);
  sounds.emplace_back(std::string(kTitleMusic) + "1", TitleTuneWaltz);
  sounds.emplace_back(kBoardMusic, BoardTune);

  std::vector<MusicSynthesis::Track> tracks;
  for (size_t k = 0; k < sounds.size(); ++k) {
    auto& [name, draw] = sounds[k];
    auto clip = eng::AudioClip::CreatePending(name, k < effects ? 1 : 2, kRate);
    engine.resources().Add<eng::AudioClip>(name, clip);
    tracks.emplace_back(std::move(clip), std::move(draw));
  }
  // A second registration (tests) first lets the earlier worker finish.
  engine.resources().Add<MusicSynthesis>(kSynthesisName, nullptr);
  engine.resources().Add<MusicSynthesis>(kSynthesisName, std::make_shared<MusicSynthesis>(std::move(tracks), art::DrawingAhead(engine)));
  eng::log::Info("RegisterGameSounds: {} effects and {} tunes to draw", effects, sounds.size() - effects);
}

void WaitForGameMusic(eng::Engine& engine) {
  if (auto synthesis = engine.resources().Get<MusicSynthesis>(kSynthesisName)) synthesis->Wait();
}

}  // namespace content::sounds
