#pragma once
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

// Pixels at each side of a sprite's rect that a sliced image keeps unscaled.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A named region of a texture. `rect` is in texture pixels with the origin at
// the texture's top-left; pivot is relative to the region (0.5, 0.5 = centre).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    SpriteBorder border;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

} // namespace engine
