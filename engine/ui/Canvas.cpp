/*
 * Finds the canvas that governs a node by walking up its parents, and works out mode, order and
 * scale from it. A nested canvas defers to the canvases above it, and the two point conversions
 * follow the resulting mode.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::awake() {
    if (!getComponent<RectTransform>()) node().addComponent<RectTransform>();
}

Canvas* Canvas::parentCanvas() const {
    for (const Node* n = node().parent(); n; n = n->parent())
        if (Canvas* c = n->getComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* up = c->parentCanvas()) c = up;
    return c;
}

Canvas* Canvas::of(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (Canvas* c = n->getComponent<Canvas>()) return c;
    return nullptr;
}

Canvas::RenderMode Canvas::renderMode() const {
    const Canvas* up = parentCanvas();
    // The recursion ends at the root, so a mode set on a nested canvas has no effect while it
    // stays nested.
    return up ? up->renderMode() : renderMode_;
}

int Canvas::sortingOrder() const {
    const Canvas* up = parentCanvas();
    // The climb stops at the first canvas that overrides sorting, or at the root.
    return up && !overrideSorting_ ? up->sortingOrder() : sortingOrder_;
}

void Canvas::setReferenceResolution(Vec2 size) {
    // Written as a negated test so that NaN is refused too; scaleFactor() divides by both sides.
    if (!(size.x > 0 && size.y > 0)) {
        Log::warn("Canvas: reference resolution must be positive; keeping the previous one");
        return;
    }
    referenceResolution_ = size;
}

void Canvas::setMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

float Canvas::scaleFactor() const {
    const auto& o = Runtime::get().options();
    const float byWidth = std::log2(o.screenWidth / referenceResolution_.x);
    const float byHeight = std::log2(o.screenHeight / referenceResolution_.y);
    // Blending logarithms averages ratios: a width ratio of 2 and a height ratio of 1 at match 0.5
    // give 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

Vec2 Canvas::worldToScreen(Vec2 world) const {
    if (renderMode() == RenderMode::ScreenSpace) return world;
    const Camera* cam = Camera::main();
    return cam ? cam->worldToScreenPoint(world) : world;
}

Vec2 Canvas::screenToWorld(Vec2 screen) const {
    if (renderMode() == RenderMode::ScreenSpace) return screen;
    const Camera* cam = Camera::main();
    return cam ? cam->screenToWorldPoint(screen) : screen;
}

} // namespace engine
