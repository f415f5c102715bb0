#include "content/sounds/tune_stream.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/tone_voice.h"
#include "engine/core/log.h"

namespace content::sounds {

Canvas DrawWhole(const Score& score) {
  Canvas c(score.seconds, score.channels, true);
  // A run of notes of one timbre shares a cache, dropped when the next run begins.
  std::unique_ptr<ToneCache> cache;
  size_t cached = 0;
  for (const Score::Note& n : score.notes) {
    if (!cache || n.timbre != cached) {
      cache = std::make_unique<ToneCache>();
      cached = n.timbre;
    }
    AddTone(c, *cache, score.timbres[n.timbre], n.tone);
  }
  c.Echo(score.echoSeconds, score.feedback, score.wet);
  c.NormalizePeak(score.peak);
  return c;
}

// A note as the stream plays it: where it starts in the lap, its gains, and its
// voice with the block the voice gave last.
struct TuneStream::Playing {
  int64_t at = 0;
  int64_t frames = 0;
  float gl = 1, gr = 1;
  std::unique_ptr<ToneVoice> voice;
  int64_t blockStart = 0;  // the note's frame of block[0]
  float block[ToneVoice::kBlock] = {};
};

TuneStream::TuneStream(const Score& score, Start start)
    : score_(score), frames_(std::max<int64_t>(1, std::llround(score.seconds * kRate))), start_(std::move(start)) {
  echo_ = start_.echo;
  playing_.resize(score_.notes.size());
  for (size_t i = 0; i < score_.notes.size(); ++i) {
    const Score::Note& n = score_.notes[i];
    Playing& p = playing_[i];
    const int64_t at = std::llround(n.tone.start * kRate) % frames_;
    p.at = at < 0 ? at + frames_ : at;
    p.frames = ToneVoice(score_.timbres[n.timbre], n.tone.length, n.tone.freq, n.tone.freqEnd).frames();
    if (p.frames > frames_) {
      eng::log::Warn("TuneStream: a note of {} frames is longer than the {}-frame loop; its end is cut", p.frames,
                     frames_);
      p.frames = frames_;
    }
    std::tie(p.gl, p.gr) = PanGains(score_.channels, n.tone.amp, n.tone.pan);
  }
}

TuneStream::~TuneStream() = default;

void TuneStream::Dry(float* out, int64_t from, int64_t count) {
  const int ch = score_.channels;
  std::fill(out, out + count * ch, 0.0f);
  const int64_t to = from + count;
  for (size_t i = 0; i < playing_.size(); ++i) {
    Playing& p = playing_[i];
    // Mixes the note's frames [s, s + len) into the lap's frames from f on.
    auto mix = [&](int64_t f, int64_t s, int64_t len) {
      while (len > 0) {
        if (!p.voice || s < p.blockStart) {
          const Score::Note& n = score_.notes[i];
          p.voice = std::make_unique<ToneVoice>(score_.timbres[n.timbre], n.tone.length, n.tone.freq, n.tone.freqEnd);
          p.blockStart = -ToneVoice::kBlock;
        }
        while (s >= p.blockStart + ToneVoice::kBlock) {
          p.voice->NextBlock(p.block);
          p.blockStart += ToneVoice::kBlock;
        }
        const int64_t k = std::min(len, p.blockStart + ToneVoice::kBlock - s);
        const float* src = p.block + (s - p.blockStart);
        float* dst = out + (f - from) * ch;
        if (ch == 1) {
          for (int64_t j = 0; j < k; ++j) dst[j] += p.gl * src[j];
        } else {
          for (int64_t j = 0; j < k; ++j) {
            dst[2 * j] += p.gl * src[j];
            dst[2 * j + 1] += p.gr * src[j];
          }
        }
        f += k;
        s += k;
        len -= k;
        if (s == p.frames) p.voice.reset();  // the note has ended; the next lap starts it afresh
      }
    };
    // What rang past the end of the lap before, wrapped round to its start.
    if (p.at + p.frames > frames_) {
      const int64_t end = std::min(to, p.at + p.frames - frames_);
      if (from < end) mix(from, from + frames_ - p.at, end - from);
    }
    const int64_t a = std::max(from, p.at), b = std::min({to, p.at + p.frames, frames_});
    if (a < b) mix(a, a - p.at, b - a);
  }
}

TuneStream::Start TuneStream::FindStart(const Score& score) {
  TuneStream dry(score, {});
  const int64_t frames = dry.frames_;
  const int ch = score.channels;
  Start start;
  const int64_t d = std::max<int64_t>(1, std::llround(score.echoSeconds * kRate));
  constexpr int64_t kChunk = 4096;
  std::vector<float> buf(static_cast<size_t>(std::max(d, kChunk) * ch));
  if (d < frames) {
    // The line begins with the dry end of the loop, then a lap fills it without
    // writing, as the whole canvas's first lap does.
    dry.Dry(buf.data(), frames - d, d);
    EchoLine line(d, ch, buf.data());
    for (int64_t p = 0; p < frames; p += kChunk) {
      const int64_t m = std::min(kChunk, frames - p);
      dry.Dry(buf.data(), p, m);
      for (int64_t f = 0; f < m; ++f) line.Step(buf.data() + f * ch, score.feedback, score.wet, false);
    }
    start.echo = line;
  }
  // One lap as it will sound, for its loudest sample.
  float peak = 0;
  std::optional<EchoLine> echo = start.echo;
  for (int64_t p = 0; p < frames; p += kChunk) {
    const int64_t m = std::min(kChunk, frames - p);
    dry.Dry(buf.data(), p, m);
    if (echo)
      for (int64_t f = 0; f < m; ++f) echo->Step(buf.data() + f * ch, score.feedback, score.wet, true);
    for (int64_t k = 0; k < m * ch; ++k) peak = std::max(peak, std::fabs(buf[static_cast<size_t>(k)]));
  }
  if (peak > 0) start.gain = score.peak / peak;
  return start;
}

void TuneStream::Read(float* out, int64_t count) {
  const int ch = score_.channels;
  while (count > 0) {
    const int64_t m = std::min(count, frames_ - at_);
    Dry(out, at_, m);
    if (echo_)
      for (int64_t f = 0; f < m; ++f) echo_->Step(out + f * ch, score_.feedback, score_.wet, true);
    if (start_.gain != 1.0f)
      for (int64_t k = 0; k < m * ch; ++k) out[k] *= start_.gain;
    out += m * ch;
    count -= m;
    at_ += m;
    if (at_ == frames_) {
      at_ = 0;
      echo_ = start_.echo;  // every lap is the same lap
    }
  }
}

}  // namespace content::sounds
