#pragma once
#include <array>
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/ScreenMap.h"
#include "engine/scene/WorldPose.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

// One graphic in UI draw order, with where it is this frame.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    RectTransform* rectTransform = nullptr;
    const Canvas* canvas = nullptr;
    Rect rect;       // the rectangle in the node's own space
    WorldPose pose;  // the node's world placement
    ScreenMap view;  // world to screen: identity on screen canvases, the camera on world ones
    std::optional<Rect> clip; // from the masks above it
    bool visible = true;      // false for a mask's own graphic when the mask hides it

    Vec2 toScreen(Vec2 local) const { return view.apply(pose.apply(local)); }
    Vec2 toLocal(Vec2 screen) const { return pose.inverse(view.inverse(screen)); }
    std::array<Vec2, 4> screenCorners() const {
        return {toScreen(rect.min()), toScreen({rect.x + rect.width, rect.y}), toScreen(rect.max()),
                toScreen({rect.x, rect.y + rect.height})};
    }
    bool hit(Vec2 screen) const { return (!clip || clip->contains(screen)) && rect.contains(toLocal(screen)); }
};

} // namespace engine
