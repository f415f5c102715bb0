#pragma once
// Rasterises text with cairo in the DejaVu faces: white on transparent, so the
// renderer tints it with the vertex colour.
#include "engine/render/text_service.h"

namespace platform {

class CairoTextService : public eng::TextService {
 public:
  eng::TexturePtr Rasterize(const std::string& text, const eng::TextStyle& style) override;
  eng::Vec2 Measure(const std::string& text, const eng::TextStyle& style) override;
};

}  // namespace platform
