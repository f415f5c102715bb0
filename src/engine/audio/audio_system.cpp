/*
 * Carries the state of the sources to the mixer and brings its progress back without either side
 * waiting for the other. Update, on the game side, stops finished sources and publishes a snapshot
 * of all the voices; MixLocked fetches the latest snapshot, renders the voices and stores one
 * packed report for each that it renders. Serial numbers tie a report to the run it describes.
 * Snapshots hold bare pointers to samples, so held_ keeps each block alive until the mixer reports
 * that it has moved on.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// A voice's report in one word: serial (23 bits), ended (1 bit), frame (40 bits).
constexpr uint32_t kSerialMask = (1u << 23) - 1;
constexpr uint64_t kFrameMask = (uint64_t{1} << 40) - 1;

uint64_t Pack(uint32_t serial, bool ended, double pos) {
  // Clamped first because converting a negative double to an unsigned integer is undefined. Serial
  // 3, ended, at position 100.7 packs as 3 << 41, 1 << 40 and frame 100, which ReadReport takes
  // apart again.
  const auto frame = static_cast<uint64_t>(std::max(0.0, pos)) & kFrameMask;
  return (static_cast<uint64_t>(serial & kSerialMask) << 41) | (uint64_t{ended} << 40) | frame;
}

// A frame's worth of silent advance never exceeds this (a stalled game thread).
constexpr double kMaxAdvanceSeconds = 10.0;

}  // namespace

namespace {
int UsableRate(int rate) {
  if (rate >= AudioClip::kMinRate && rate <= AudioClip::kMaxRate) return rate;
  log::Error("AudioSystem: output rate {} is not usable; using {}", rate, AudioSystem::kDefaultRate);
  return AudioSystem::kDefaultRate;
}
}  // namespace

AudioSystem::AudioSystem(int sampleRate) : rate_(UsableRate(sampleRate)), limiter_(rate_) {}

AudioSystem::~AudioSystem() {
  // Sources normally go first; any left behind must not call back into a dead system.
  for (Slot& s : slots_)
    if (s.owner) {
      s.owner->system_ = nullptr;
      s.owner->voice_ = -1;
    }
}

void AudioSystem::SetMasterVolume(float volume) {
  if (!std::isfinite(volume)) {
    log::Warn("AudioSystem::SetMasterVolume: {} is not a volume; kept {}", volume, master_);
    return;
  }
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

int AudioSystem::voicesInUse() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.owner; }));
}

int AudioSystem::Acquire(AudioSource* source) {
  for (int v = 0; v < kMaxVoices; ++v)
    if (!slots_[v].owner) {
      // The slot's serial is left alone; Restart steps it on, so reports from an earlier owner do
      // not match the new run.
      slots_[v].owner = source;
      return v;
    }
  log::Warn("AudioSystem: all {} voices are in use; \"{}\" stays silent", kMaxVoices,
            source && source->gameObject() ? source->name() : std::string("?"));
  return -1;
}

void AudioSystem::Release(int voice) {
  if (voice < 0 || voice >= kMaxVoices) return;
  // Only the owner is cleared; the mixer learns of it from the next published snapshot, where this
  // voice names no clip.
  slots_[voice].owner = nullptr;
}

uint32_t AudioSystem::Restart(int voice, double startSeconds) {
  Slot& s = slots_[voice];
  // Kept to the 23 bits that survive packing, since a wider serial would never equal the one read
  // back from a report. The voice must come from Acquire, as its range is not checked here.
  s.serial = (s.serial + 1) & kSerialMask;
  if (s.serial == 0) s.serial = 1;  // 0 means "never started"
  s.startSeconds = startSeconds;
  return s.serial;
}

AudioSystem::Report AudioSystem::ReadReport(int voice) const {
  if (voice < 0 || voice >= kMaxVoices) return {};
  const uint64_t w = reports_[voice].load(std::memory_order_acquire);
  return {static_cast<uint32_t>(w >> 41), ((w >> 40) & 1) != 0, static_cast<int64_t>(w & kFrameMask)};
}

void AudioSystem::Hold(std::shared_ptr<const AudioClip::Pcm> pcm) {
  for (Held& h : held_)
    if (h.pcm == pcm) {
      // A block published again only has its stamp renewed, so held_ has one entry for each block
      // however many voices play it.
      h.lastSnapshot = published_;
      return;
    }
  held_.push_back({std::move(pcm), published_});
}

void AudioSystem::LetGoOfUnplayed() {
  const uint64_t settled = settled_.load(std::memory_order_acquire);
  // Strictly less, because the settled snapshot itself may still be playing: a block last named in
  // snapshot 7 stays while 7 is settled and goes once 8 is.
  std::erase_if(held_, [settled](const Held& h) { return h.lastSnapshot < settled; });
}

void AudioSystem::Update(double realDeltaSeconds) {
  // With no output pulling sound, the voices are advanced by the time passed, so that positions
  // move and one-shots still end.
  if (!outputAttached()) {
    const double dt = std::clamp(realDeltaSeconds, 0.0, kMaxAdvanceSeconds);
    const double want = dt * rate_ + advanceCarry_;
    const int frames = static_cast<int>(want);
    // The fraction of a frame is carried over: at 44100 Hz, steps of 0.0125 seconds want 551.25
    // frames, so three updates advance 551 and the fourth 552.
    advanceCarry_ = want - frames;
    if (frames > 0 && !mixing_.test_and_set(std::memory_order_acquire)) {
      MixLocked(nullptr, frames);
      mixing_.clear(std::memory_order_release);
    }
  }
  // Sources whose one-shot ran out become stopped and give their voice back.
  for (int v = 0; v < kMaxVoices; ++v) {
    Slot& s = slots_[v];
    if (!s.owner) continue;
    const Report r = ReadReport(v);
    // The serial must match, or a source restarted since the last mix would be stopped by the end
    // of its previous run.
    if (r.serial == s.serial && r.ended) s.owner->ReachedEnd();
  }
  LetGoOfUnplayed();
  Publish();
}

void AudioSystem::Publish() {
  Snapshot& snap = snapshots_.back();
  snap.master = master_;
  // Numbered before the loop because Hold stamps each block with published_, which must already be
  // this snapshot's number.
  snap.serial = ++published_;
  for (int v = 0; v < kMaxVoices; ++v) {
    const Slot& s = slots_[v];
    mixer::VoiceControl& c = snap.voices[v];
    // The back buffer still has the contents of an older snapshot, so a voice skipped below must
    // be emptied first.
    c = {};
    c.serial = s.serial;
    const AudioSource* src = s.owner;
    if (!src || !src->clip_ || !src->playing_) continue;
    std::shared_ptr<const AudioClip::Pcm> pcm = src->clip_->pcm();
    if (!pcm) continue;  // still being drawn: silent
    c.clip = pcm.get();
    c.startFrame = s.startSeconds * pcm->rate;
    // Held before the snapshot goes out: the source may drop its clip straight afterwards while
    // the mixer still reads through the bare pointer.
    Hold(std::move(pcm));
    c.gain = src->mute || !std::isfinite(src->volume) ? 0.0f : std::clamp(src->volume, 0.0f, 1.0f);
    c.pitch = src->pitch;
    c.loop = src->loop;
    c.paused = src->paused_;
  }
  snapshots_.Publish();
}

void AudioSystem::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  attached_.store(true, std::memory_order_release);
  // If Update is in the middle of a silent advance, this block is filled with silence instead of
  // making the audio thread wait.
  if (mixing_.test_and_set(std::memory_order_acquire)) {
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    return;
  }
  MixLocked(out, frames);
  mixing_.clear(std::memory_order_release);
}

// The caller must have set mixing_, since the voice states and the limiter have no other guard. A
// null out advances the voices without writing sound.
void AudioSystem::MixLocked(float* out, int frames) {
  snapshots_.Fetch();
  const Snapshot& snap = snapshots_.front();
  if (out) std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  for (int v = 0; v < kMaxVoices; ++v) {
    mixer::VoiceState& st = states_[v];
    const mixer::VoiceControl& c = snap.voices[v];
    // A voice with no clip now, none before and no fade-out left has nothing to render, and its
    // last report stands.
    if (!c.clip && !st.clip && st.tailLeft <= 0) continue;
    mixer::RenderVoice(c, st, snap.master, rate_, out, frames);
    reports_[v].store(Pack(st.serial, st.ended, st.pos), std::memory_order_release);
  }
  if (out) limiter_.Process(out, frames);
  // Each voice now plays what this snapshot names, or nothing; a fade-out still
  // running may read an older sound.
  if (std::none_of(states_.begin(), states_.end(), [](const mixer::VoiceState& st) { return st.tailLeft > 0; }))
    settled_.store(snap.serial, std::memory_order_release);
}

void AudioSystem::MixSeconds(double seconds, std::vector<float>& out) {
  const double want = std::max(0.0, seconds) * rate_ + frameCarry_;
  const auto frames = static_cast<int>(std::floor(want));
  // The remainder goes into the next call, so many short calls add up to the same length as one
  // long one. Going through Mix also marks an output as attached, which stops Update's own advance
  // until DetachOutput.
  frameCarry_ = want - frames;
  out.assign(2 * static_cast<size_t>(frames), 0.0f);
  if (frames > 0) Mix(out.data(), frames);
}

void AudioSystem::DetachOutput() { attached_.store(false, std::memory_order_release); }

}  // namespace eng
