#pragma once
// A text service for tests: a blank texture half a font size wide per character and
// one font size high, counting how often it is asked.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/text_service.h"

namespace testing_support {

class FakeTextService : public eng::TextService {
 public:
  int rasterized = 0;
  eng::TextStyle lastStyle;

  eng::TexturePtr Rasterize(const std::string& text, const eng::TextStyle& style) override {
    ++rasterized;
    lastStyle = style;
    eng::Vec2 s = Measure(text, style);
    return std::make_shared<eng::Texture>("text:" + text, int(s.x), int(s.y));
  }
  eng::Vec2 Measure(const std::string& text, const eng::TextStyle& style) override {
    return {float(std::max<size_t>(1, text.size()) * size_t(style.pixelSize) / 2), float(style.pixelSize)};
  }
};

}  // namespace testing_support
