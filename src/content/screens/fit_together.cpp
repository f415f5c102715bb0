#include "content/screens/fit_together.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"

namespace content::screens {

void FitTogether::Add(eng::TextMesh* label, float maxWidth) {
  auto* fit = label->gameObject()->AddComponent<consent::LabelFit>();
  fit->maxWidth = maxWidth;
  // One line: a line wider than the width is drawn smaller, never broken in two.
  fit->maxHeight = label->characterSize * float(label->fontSize > 0 ? label->fontSize : eng::kDefaultFontSize) / 10 *
                   1.3f;
  fits_.emplace_back(fit);
}

void FitTogether::Awake() {
  // Whichever wakes first: each line is fitted on its own here, then all alike.
  float smallest = std::numeric_limits<float>::max();
  for (auto& f : fits_) {
    consent::LabelFit* fit = f.get();
    auto* t = fit ? fit->gameObject()->GetComponent<eng::TextMesh>() : nullptr;
    if (!t) continue;
    if (fit->characterSize <= 0) fit->characterSize = t->characterSize;
    fit->Fit();
    smallest = std::min(smallest, t->characterSize);
  }
  for (auto& f : fits_) {
    consent::LabelFit* fit = f.get();
    if (!fit || fit->characterSize <= smallest) continue;
    fit->characterSize = smallest;
    fit->Fit();
  }
}

}  // namespace content::screens
