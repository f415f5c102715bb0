#include "consent/label_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"

namespace consent {

void LabelFit::Awake() {
  if (auto* label = gameObject()->GetComponent<eng::TextMesh>(); label && characterSize <= 0)
    characterSize = label->characterSize;
  Fit();
}

void LabelFit::Fit() {
  auto* label = gameObject()->GetComponent<eng::TextMesh>();
  if (!label || characterSize <= 0) return;
  label->characterSize = characterSize;
  label->wrapWidth = maxWidth;
  eng::TextService* service = eng::Engine::Get().render().textService();
  if (!service || label->text.empty()) return;
  // Measured at the label's own font size, where one texture pixel is
  // characterSize / 10 local units.
  int fontSize = label->fontSize > 0 ? label->fontSize : eng::kDefaultFontSize;
  for (int attempt = 0; attempt < 8; ++attempt) {
    float unitsPerPixel = label->characterSize / 10;
    eng::TextStyle style;
    style.font = label->font;
    style.pixelSize = fontSize;
    style.fontStyle = label->fontStyle;
    style.alignment = label->alignment;
    style.lineSpacing = label->lineSpacing;
    style.wrapWidth = std::max(1, int(maxWidth / unitsPerPixel));
    eng::Vec2 px = service->Measure(label->text, style);
    float w = px.x * unitsPerPixel, h = px.y * unitsPerPixel;
    if (w <= maxWidth * 1.001f && h <= maxHeight * 1.001f) return;
    // Area shrinks with the square of the size; a word wider than the box
    // shrinks by width alone.
    float byArea = std::sqrt(maxWidth * maxHeight / std::max(1e-6f, w * h));
    float byWidth = w > maxWidth ? maxWidth / w : 1.0f;
    float factor = h > maxHeight ? byArea : byWidth;
    label->characterSize *= std::clamp(factor * 0.97f, 0.3f, 0.97f);
  }
}

}  // namespace consent
