#pragma once
// Rasterised text shared by every text element: one texture per (text, style), made
// once through the platform's text service and kept while something shows it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/text_service.h"

namespace eng {

class TextCache {
 public:
  // A new service drops every texture of the old one.
  void SetService(std::shared_ptr<TextService> service);
  TextService* service() const { return service_.get(); }
  // The texture for the text; null for empty text or when there is no service
  // (logged once).
  TexturePtr Get(const std::string& text, const TextStyle& style);
  // Called once a frame: forgets textures nothing shows that were not asked for
  // for a while.
  void Sweep();
  void Clear() { entries_.clear(); }

  size_t size() const { return entries_.size(); }
  // Bumped when the service changes, so holders of old textures ask again.
  uint64_t generation() const { return generation_; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    TexturePtr texture;
    uint64_t lastUsed = 0;
  };
  std::shared_ptr<TextService> service_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  uint64_t frame_ = 0;
  uint64_t generation_ = 1;
  bool warned_ = false;
};

// The texture one text element shows; the cache is asked again only when the text,
// the style or the service changed.
class TextRaster {
 public:
  const TexturePtr& Update(TextCache& cache, const std::string& text, const TextStyle& style);
  const TexturePtr& texture() const { return texture_; }
  const TextStyle& style() const { return style_; }
  // Made for that text by this cache's present service (the style aside).
  bool Holds(const TextCache& cache, const std::string& text) const {
    return generation_ == cache.generation() && text == text_;
  }
  void Reset() {
    texture_.reset();
    generation_ = 0;
  }

 private:
  std::string text_;
  TextStyle style_;
  TexturePtr texture_;
  uint64_t generation_ = 0;
};

// Font pixel size to rasterise at for text shown `desired` pixels high, given the
// size it has now (0: none). Sizes are rounded up to a few steps, and the current
// one is kept while the text is shown a little smaller or larger, so a text that
// is being scaled is not rasterised on every frame.
int ChooseTextPixelSize(float desired, int current);

}  // namespace eng
