#pragma once
#include "engine/math/Vec2.h"

namespace engine {

// World units to screen pixels for an unrotated orthographic view: a uniform
// scale and an offset. The identity serves screen-space canvases.
struct ScreenMap {
    float scale = 1;
    Vec2 offset{};

    Vec2 apply(Vec2 world) const { return world * scale + offset; }
    Vec2 inverse(Vec2 screen) const { return scale != 0 ? (screen - offset) / scale : screen - offset; }
};

} // namespace engine
