#pragma once
// A material: shader name, main texture with tiling and offset, colour, and named
// colour, float and texture properties.
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

class Material {
 public:
  Material() = default;
  explicit Material(std::string shader) : shader(std::move(shader)) {}
  std::string name;
  std::string shader = "Unlit/Transparent";
  TexturePtr mainTexture;
  Vec2 mainTextureScale{1, 1};
  Vec2 mainTextureOffset{0, 0};
  Color color = Color::White();
  // Drawn from both sides; otherwise faces turned away from the viewer are skipped.
  bool twoSided = false;

  void SetColor(const std::string& prop, Color c);
  void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }
  float GetFloat(const std::string& prop, float def = 0) const;
  void SetTexture(const std::string& prop, TexturePtr t);
  TexturePtr GetTexture(const std::string& prop) const;
  // Whether any texture was set by name (else GetTexture finds only the main one).
  bool hasNamedTextures() const { return !textures_.empty(); }
  // Tiling and offset of a named texture ("_MainTex" is mainTextureScale/Offset).
  void SetTextureScale(const std::string& prop, Vec2 scale);
  void SetTextureOffset(const std::string& prop, Vec2 offset);
  Vec2 GetTextureScale(const std::string& prop) const;
  Vec2 GetTextureOffset(const std::string& prop) const;

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, TexturePtr> textures_;
  std::map<std::string, Vec2> scales_;
  std::map<std::string, Vec2> offsets_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
