#pragma once
// A picture for an Image: a texture the renderer loaded (opaque here), the part of it to
// show and its size in pixels.
#include "platform/core/Math.h"

namespace rl {

// Same representation as the drawing backend's texture id (checked where it is used).
using TextureId = void*;

struct Sprite {
  TextureId texture = nullptr;
  Vec2 uvMin{0.0f, 0.0f};
  Vec2 uvMax{1.0f, 1.0f};
  Vec2 size{0.0f, 0.0f};  // pixels, for Image::setNativeSize
};

}  // namespace rl
