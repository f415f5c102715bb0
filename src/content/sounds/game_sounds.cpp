#include "content/sounds/game_sounds.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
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

// The effects are drawn after start-up on one worker, one at a time: the first
// frame never waits for them, and only one sound's working buffers exist at once.
// The first screen plays none, and they are short. The tunes are long (5 MB each
// as samples), so a tune is drawn only when a source takes it, block by block
// straight into its 16-bit samples, and let go of when no source holds it: only
// the tune playing is in memory. Every clip is registered at once and stays silent
// until filled.
class MusicSynthesis : public std::enable_shared_from_this<MusicSynthesis> {
 public:
  using Effect = std::pair<std::shared_ptr<eng::AudioClip>, std::function<Canvas()>>;
  struct Tune {
    std::shared_ptr<eng::AudioClip> clip;
    Score score;
    std::optional<TuneStream::Start> start;  // found the first time the tune is drawn
  };

  MusicSynthesis(std::vector<Effect> effects, std::vector<Tune> tunes) : effects_(std::move(effects)), tunes_(std::move(tunes)) {}
  // Engine teardown waits for the sound being drawn and skips the rest; nothing
  // else touches the clips.
  ~MusicSynthesis() {
    {
      std::lock_guard lock(queueMutex_);
      stop_.store(true);
    }
    queued_.notify_all();
    if (worker_.joinable()) worker_.join();
  }
  MusicSynthesis(const MusicSynthesis&) = delete;
  MusicSynthesis& operator=(const MusicSynthesis&) = delete;

  // Starts the worker once the pictures in `after` are drawn: the first frame
  // waits for those, and their buffers and a sound's are then never there at once.
  void Begin(std::vector<std::shared_future<eng::TexturePtr>> after) {
    std::weak_ptr<MusicSynthesis> self = weak_from_this();
    for (size_t i = 0; i < tunes_.size(); ++i)
      tunes_[i].clip->DrawOnDemand([self, i] {
        if (auto s = self.lock()) s->Request(i);
      });
    worker_ = std::thread([this, after = std::move(after)] { Run(after); });
  }

  // Returns once every effect is drawn, or has failed and stays silent.
  void WaitForEffects() const { effectsDone_.wait(false, std::memory_order_acquire); }
  // From now on a tune taken by a source is drawn before Hold returns.
  void DrawTunesAtOnce() { atOnce_.store(true, std::memory_order_relaxed); }
  // The worker finds every tune's start when it has nothing else to do.
  void FindStartsAhead() {
    {
      std::lock_guard lock(queueMutex_);
      startsAhead_ = true;
    }
    queued_.notify_all();
  }
  // Every tune drawn now and kept for the run.
  void DrawAndKeepEveryTune() {
    for (size_t i = 0; i < tunes_.size(); ++i) {
      tunes_[i].clip->DrawOnDemand(nullptr);
      DrawTune(i);
    }
  }

 private:
  void Request(size_t i) {
    if (atOnce_.load(std::memory_order_relaxed)) {
      DrawTune(i);
      return;
    }
    {
      std::lock_guard lock(queueMutex_);
      queue_.push_back(i);
    }
    queued_.notify_all();
  }

  void Run(const std::vector<std::shared_future<eng::TexturePtr>>& after) {
    for (const auto& f : after) f.wait();
    const auto began = std::chrono::steady_clock::now();
    for (const Effect& t : effects_) {
      if (stop_) break;
      // The canvas and its buffers are gone before the next sound.
      const Canvas c = t.second();
      if (c.channels() != t.first->channels())
        eng::log::Error("MusicSynthesis: \"{}\" was drawn with {} channels, not {}; it stays silent", t.first->name(),
                        c.channels(), t.first->channels());
      else if (!t.first->Fill(c.samples()))
        eng::log::Error("MusicSynthesis: \"{}\" stays silent", t.first->name());
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    eng::log::Info("MusicSynthesis: {} effects in {:.0f} ms", effects_.size(), ms);
    effectsDone_.store(true, std::memory_order_release);
    effectsDone_.notify_all();
    for (;;) {
      std::optional<size_t> i;
      {
        std::unique_lock lock(queueMutex_);
        queued_.wait(lock, [this] { return stop_ || !queue_.empty() || startsAhead_; });
        if (stop_) return;
        if (!queue_.empty()) {
          i = queue_.front();
          queue_.pop_front();
        } else {
          startsAhead_ = false;
        }
      }
      if (i)
        DrawTune(*i);
      else
        FindStarts();
    }
  }

  // Each tune's start while no tune is asked for; one asked for goes first.
  void FindStarts() {
    const auto began = std::chrono::steady_clock::now();
    for (Tune& t : tunes_) {
      {
        std::lock_guard lock(queueMutex_);
        if (stop_ || !queue_.empty()) {
          startsAhead_ = true;
          return;
        }
      }
      std::lock_guard lock(drawMutex_);
      if (!t.start) t.start = TuneStream::FindStart(t.score);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    eng::log::Info("MusicSynthesis: the tunes' starts found in {:.0f} ms", ms);
  }

  void DrawTune(size_t i) {
    std::lock_guard lock(drawMutex_);
    Tune& t = tunes_[i];
    if (t.clip->ready() || !t.clip->StillWanted()) return;
    const auto began = std::chrono::steady_clock::now();
    if (!t.start) t.start = TuneStream::FindStart(t.score);
    TuneStream stream(t.score, *t.start);
    const int ch = t.score.channels;
    if (ch != t.clip->channels()) {
      eng::log::Error("MusicSynthesis: \"{}\" is written for {} channels, not {}; it stays silent", t.clip->name(), ch,
                      t.clip->channels());
      return;
    }
    std::vector<int16_t> pcm(static_cast<size_t>(stream.frames() * ch));
    constexpr int64_t kChunk = 4096;
    std::vector<float> block(static_cast<size_t>(kChunk * ch));
    for (int64_t f = 0; f < stream.frames(); f += kChunk) {
      const int64_t m = std::min(kChunk, stream.frames() - f);
      stream.Read(block.data(), m);
      std::transform(block.begin(), block.begin() + m * ch, pcm.begin() + f * ch, eng::AudioClip::Encode);
    }
    const bool kept = t.clip->FillWanted(std::move(pcm));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    eng::log::Info("MusicSynthesis: \"{}\" drawn in {:.0f} ms{}", t.clip->name(), ms, kept ? "" : ", no longer wanted");
  }

  std::vector<Effect> effects_;
  std::vector<Tune> tunes_;
  std::atomic<bool> effectsDone_{false};
  std::atomic<bool> atOnce_{false};
  std::mutex drawMutex_;  // one tune drawn at a time, on the worker or the game thread
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::deque<size_t> queue_;
  bool startsAhead_ = false;  // under queueMutex_
  std::atomic<bool> stop_{false};  // set under queueMutex_, for the worker's wait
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
  std::vector<MusicSynthesis::Effect> effects;
  for (auto& [name, draw] : sounds) {
    auto clip = eng::AudioClip::CreatePending(name, 1, kRate);
    engine.resources().Add<eng::AudioClip>(name, clip);
    effects.emplace_back(std::move(clip), std::move(draw));
  }
  std::vector<MusicSynthesis::Tune> tunes;
  for (auto& [name, score] : std::vector<std::pair<std::string, Score>>{{std::string(kTitleMusic) + "0", TitleTuneMorning()},
                                                                        {std::string(kTitleMusic) + "1", TitleTuneWaltz()},
                                                                        {kBoardMusic, BoardTune()}}) {
    auto clip = eng::AudioClip::CreatePending(name, score.channels, kRate);
    engine.resources().Add<eng::AudioClip>(name, clip);
    tunes.push_back({std::move(clip), std::move(score), std::nullopt});
  }
  const size_t effectCount = effects.size(), tuneCount = tunes.size();
  // A second registration (tests) first lets the earlier worker finish.
  engine.resources().Add<MusicSynthesis>(kSynthesisName, nullptr);
  auto synthesis = std::make_shared<MusicSynthesis>(std::move(effects), std::move(tunes));
  synthesis->Begin(art::DrawingAhead(engine));
  engine.resources().Add<MusicSynthesis>(kSynthesisName, std::move(synthesis));
  eng::log::Info("RegisterGameSounds: {} effects to draw, {} tunes drawn when they play", effectCount, tuneCount);
}

void WaitForGameMusic(eng::Engine& engine) {
  if (auto synthesis = engine.resources().Get<MusicSynthesis>(kSynthesisName)) {
    synthesis->WaitForEffects();
    synthesis->DrawAndKeepEveryTune();
  }
}

void FindTuneStartsAhead(eng::Engine& engine) {
  if (auto synthesis = engine.resources().Get<MusicSynthesis>(kSynthesisName)) synthesis->FindStartsAhead();
}

void DrawMusicBeforeItPlays(eng::Engine& engine) {
  if (auto synthesis = engine.resources().Get<MusicSynthesis>(kSynthesisName)) {
    synthesis->WaitForEffects();
    synthesis->DrawTunesAtOnce();
  }
}

}  // namespace content::sounds
