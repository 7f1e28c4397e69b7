#pragma once
#include <array>
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

// One graphic in UI draw order, with what drawing and hit testing need.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    std::optional<Rect> clip; // from the masks above it
    bool visible = true;      // false for a mask's own graphic when the mask hides it
};

} // namespace engine
