#pragma once
// How a surface looks: a base colour, an optional texture, a tint that gameplay animates
// (hit flashes, fades), alpha blending and an unlit switch.
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>

namespace rl {

class Material {
 public:
  Material() = default;
  explicit Material(const Vec4& color, std::string name = {}) : color(color), name(std::move(name)) {}

  static std::shared_ptr<Material> make(const Vec4& color, std::string name = {}) {
    return std::make_shared<Material>(color, std::move(name));
  }

  // Loads the texture (a bad file falls back to white, see Texture::load).
  void setTextureFile(const std::string& path) { texture = Texture::load(path); }
  const Texture& textureOrWhite() const { return texture ? *texture : *Texture::white(); }
  // What the shader multiplies the texture by.
  Vec4 finalColor() const { return color * tint; }
  bool isTransparent() const { return blend; }

  Vec4 color{1.0f};
  std::shared_ptr<Texture> texture;
  Vec4 tint{1.0f};
  bool blend = false;
  bool unlit = false;
  std::string name;
};

}  // namespace rl
