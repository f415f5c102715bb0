/*
 * Keeps one rasterised texture per text and style, and limits how often new ones are made.
 * TextRaster sits in front of TextCache and asks it again only when its text, style or the cache's
 * generation differs. Sweep() advances the frame count that ages entries, so it has to run
 * regularly for unused ones to go.
 */
#include "engine/render/text_cache.h"

#include <cmath>
#include <functional>

#include "engine/core/log.h"

namespace eng {
namespace {
constexpr uint64_t kSweepEvery = 60;   // frames
constexpr uint64_t kKeepUnused = 120;  // frames a texture nobody shows stays cached
constexpr size_t kMaxEntries = 512;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;
}  // namespace

size_t HashTextStyle(const TextStyle& s) {
  size_t h = std::hash<std::string>()(s.font);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<int>()(s.pixelSize));
  mix(std::hash<int>()(int(s.fontStyle)));
  mix(std::hash<int>()(int(s.alignment)));
  mix(std::hash<float>()(s.lineSpacing));
  mix(std::hash<int>()(s.wrapWidth));
  return h;
}

size_t TextCache::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string>()(k.text) ^ (HashTextStyle(k.style) * 31);
}

void TextCache::SetService(std::shared_ptr<TextService> service) {
  service_ = std::move(service);
  entries_.clear();
  warned_ = false;
  // Rasters still holding an old texture see the new number and ask again. It starts at 1, so a
  // raster at 0 never matches.
  ++generation_;
}

TexturePtr TextCache::Get(const std::string& text, const TextStyle& style) {
  if (text.empty()) return nullptr;
  if (!service_) {
    if (!warned_) {
      log::Warn("RenderSystem: no text service is set, so text is not drawn");
      warned_ = true;
    }
    return nullptr;
  }
  Key key{text, style};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  TexturePtr t = service_->Rasterize(text, style);
  // A failed raster is cached too, so it is not retried on every frame.
  entries_.emplace(std::move(key), Entry{t, frame_});
  return t;
}

void TextCache::Sweep() {
  ++frame_;
  // Normally runs on one frame in 60, but on each frame while the cache is over its limit.
  if (frame_ % kSweepEvery != 0 && entries_.size() <= kMaxEntries) return;
  bool full = entries_.size() > kMaxEntries;
  std::erase_if(entries_, [&](const auto& kv) {
    const Entry& e = kv.second;
    // The cache's own reference counts as one. lastUsed cannot tell whether a texture is shown,
    // because a TextRaster with nothing changed does not call Get().
    bool shown = e.texture && e.texture.use_count() > 1;
    // An unshown entry last used at frame 10 survives the sweep at 120 (age 110) and goes at 180.
    // Failed rasters hold no texture, so they expire this way too and can then be retried. Over
    // the limit, age is ignored.
    return !shown && (full || frame_ - e.lastUsed > kKeepUnused);
  });
}

const TexturePtr& TextRaster::Update(TextCache& cache, const std::string& text, const TextStyle& style) {
  if (generation_ == cache.generation() && text == text_ && style == style_) return texture_;
  text_ = text;
  style_ = style;
  generation_ = cache.generation();
  texture_ = cache.Get(text, style);
  return texture_;
}

int ChooseTextPixelSize(float desired, int current) {
  // Catches NaN as well as tiny sizes. A result of 0 leaves the choice to the caller.
  if (!(desired >= 0.5f)) return current > 0 ? current : 0;
  float d = std::min(desired, float(kMaxPixels));
  int q;
  if (d <= 32) {
    q = std::max(kMinPixels, int(std::ceil(d - 1e-3f)));
  } else {
    // Twelve steps per doubling above 32 pixels: at most 6% larger than asked.
    float steps = std::ceil(12 * std::log2(d / 32) - 1e-4f);
    // For example, 41 is 4.29 steps above 32, rounded up to 5, which gives 43.
    q = std::min(kMaxPixels, int(std::lround(32 * std::exp2(steps / 12))));
  }
  // A little smaller or larger than the raster still looks right.
  if (current > 0 && d >= current * 0.7f && d <= current * 1.1f) return current;
  return q;
}

}  // namespace eng
