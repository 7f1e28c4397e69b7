/*
 * Keeps a process-wide list of enabled cameras and converts between world units and logical screen
 * pixels. Enabling and disabling edit the list that main() searches. Both point conversions go
 * through screenMap(), which is worked out afresh from the viewport, the runtime's screen size and
 * the node's position, so a change to one of them needs no further call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::main() {
    auto& cameras = liveCameras();
    for (Camera* c : cameras)
        if (c->mainTagged_) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::onEnable() { liveCameras().push_back(this); }
void Camera::onDisable() { std::erase(liveCameras(), this); }

void Camera::setOrthographicSize(float size) {
    // Negated so that NaN is refused too; pixelsPerUnit() divides by this size.
    if (!(size > 0)) {
        Log::warn("Camera: orthographic size must be positive; keeping " + std::to_string(orthographicSize_));
        return;
    }
    orthographicSize_ = size;
}

Rect Camera::pixelRect() const {
    const auto& o = Runtime::get().options();
    const float w = static_cast<float>(o.screenWidth), h = static_cast<float>(o.screenHeight);
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::pixelsPerUnit() const { return pixelRect().height / (2 * orthographicSize_); }

ScreenMap Camera::screenMap() const {
    const float ppu = pixelsPerUnit();
    // At 100 pixels per unit, a node at (2, 1) and a viewport centre of (960, 540) give the offset
    // (760, 440).
    return {ppu, pixelRect().center() - node().position().xy() * ppu};
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const { return screenMap().apply(world); }
Vec2 Camera::screenToWorldPoint(Vec2 screen) const { return screenMap().inverse(screen); }

Rect Camera::worldViewRect() const {
    const Rect px = pixelRect();
    const Vec2 lo = screenToWorldPoint(px.min()), hi = screenToWorldPoint(px.max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace engine
