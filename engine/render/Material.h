#pragma once
#include "engine/core/Vec.h"

namespace engine {

/// How a renderer's picture is tinted and placed: a colour multiplied into it and a texture offset
/// and scale in sprite units. An offset or a scale other than 1 repeats the sprite (wrap), which is
/// how scrolling backgrounds move. Shared through `std::shared_ptr`, so a fade can notice that the
/// material is gone.
class Material {
  public:
    Rgba color{1, 1, 1, 1};
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
};

}  // namespace engine
