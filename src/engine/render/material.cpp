/*
 * Keeps material properties by name, with the usual main names tied to public fields. Lookups use
 * find, so asking for an unknown name never adds an entry.
 */
#include "engine/render/material.h"

namespace eng {

// "_Color" and "_MainTex" are the main colour and texture under their usual names.
void Material::SetColor(const std::string& prop, Color c) {
  if (prop == "_Color") color = c;
  colors_[prop] = c;
}

float Material::GetFloat(const std::string& prop, float def) const {
  auto it = floats_.find(prop);
  return it == floats_.end() ? def : it->second;
}

// "_MainTex" is stored in both places, so it also makes hasNamedTextures() true.
void Material::SetTexture(const std::string& prop, TexturePtr t) {
  if (prop == "_MainTex") mainTexture = t;
  textures_[prop] = std::move(t);
}

TexturePtr Material::GetTexture(const std::string& prop) const {
  // Read from the field, so a texture assigned directly to mainTexture is found too.
  if (prop == "_MainTex") return mainTexture;
  auto it = textures_.find(prop);
  return it == textures_.end() ? nullptr : it->second;
}

// Unlike the texture itself, the main tiling and offset live only in their fields, never in the
// maps.
void Material::SetTextureScale(const std::string& prop, Vec2 scale) {
  if (prop == "_MainTex") mainTextureScale = scale;
  else scales_[prop] = scale;
}

void Material::SetTextureOffset(const std::string& prop, Vec2 offset) {
  if (prop == "_MainTex") mainTextureOffset = offset;
  else offsets_[prop] = offset;
}

Vec2 Material::GetTextureScale(const std::string& prop) const {
  if (prop == "_MainTex") return mainTextureScale;
  auto it = scales_.find(prop);
  return it == scales_.end() ? Vec2{1, 1} : it->second;
}

Vec2 Material::GetTextureOffset(const std::string& prop) const {
  if (prop == "_MainTex") return mainTextureOffset;
  auto it = offsets_.find(prop);
  return it == offsets_.end() ? Vec2{0, 0} : it->second;
}

}  // namespace eng
