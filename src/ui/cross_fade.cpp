/*
 * Moves the material's blend value on by a step each frame while trigger is set, then makes the
 * new picture the main one and resets the blend, ready for the next fade.
 */
#include "ui/cross_fade.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"

namespace ui {

namespace {

eng::Material* MaterialOf(const eng::Component& c) {
  auto* r = c.gameObject()->GetComponent<eng::Renderer>();
  return r ? r->material().get() : nullptr;
}

}  // namespace

void CrossFade::CrossFadeTo(const eng::TexturePtr& curTexture, eng::Vec2 offset, eng::Vec2 tiling) {
  newTexture = curTexture;
  newOffset = offset;
  newTiling = tiling;
  if (eng::Material* m = MaterialOf(*this)) {
    m->SetTexture(kTexture2, curTexture);
    m->SetTextureOffset(kTexture2, offset);
    m->SetTextureScale(kTexture2, tiling);
  }
  // A fade already running goes on from where it is, towards the new picture.
  trigger = true;
}

void CrossFade::Update() {
  if (!trigger) return;
  eng::Material* m = MaterialOf(*this);
  // At the default BlendSpeed of 3 a frame of 0.05 s adds 0.15, so a full fade takes about a third
  // of a second; it advances even without a material.
  fader += eng::Time::deltaTime() * BlendSpeed;
  if (m) m->SetFloat(kBlend, fader);
  if (fader < 1) return;
  trigger = false;
  fader = 0;
  if (!m) return;
  m->SetTexture(kMainTex, newTexture);
  m->SetTextureOffset(kMainTex, newOffset);
  m->SetTextureScale(kMainTex, newTiling);
  m->SetFloat(kBlend, 0);
}

}  // namespace ui
