#pragma once
// The lines of one block of text drawn at one size: each keeps inside its width
// (drawn smaller when it would not), and every line takes the size of the one that
// had to shrink most, so a long translation does not leave one line small among
// large ones. A block that fits as it is stays as it is.
#include <vector>

#include "consent/label_fit.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class TextMesh;
}

namespace content::screens {

class FitTogether : public eng::Component {
 public:
  // Fits `label` within maxWidth (one line high) and adds it to the block.
  void Add(eng::TextMesh* label, float maxWidth);

  void Awake() override;

 private:
  std::vector<eng::Ref<consent::LabelFit>> fits_;
};

}  // namespace content::screens
