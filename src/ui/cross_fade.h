#pragma once
// Fades its renderer's picture into another one: the new texture goes into the
// material's second slot ("_Texture2") and "_Blend" runs from 0 to 1, after which
// the new texture becomes the main one.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace ui {

class CrossFade : public eng::Component {
 public:
  static inline const char* kBlend = "_Blend";
  static inline const char* kMainTex = "_MainTex";
  static inline const char* kTexture2 = "_Texture2";

  eng::TexturePtr newTexture;
  eng::Vec2 newOffset{0, 0};
  eng::Vec2 newTiling{1, 1};
  float BlendSpeed = 3;
  bool trigger = false;
  float fader = 0;

  void CrossFadeTo(const eng::TexturePtr& curTexture, eng::Vec2 offset, eng::Vec2 tiling);
  void Update() override;
};

}  // namespace ui
