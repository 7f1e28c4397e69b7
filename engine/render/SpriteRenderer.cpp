/*
 * Turns a sprite into a screen quad by way of local corners, the node's pose and the camera's
 * screen map. Texture coordinates, material and colour are filled in only for quads that may be
 * visible, so after a false return the output can hold corners and nothing else new.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/SpriteUv.h"
#include "engine/scene/WorldPose.h"

namespace engine {

namespace {
bool overlaps(const Vec2 (&corners)[4], Rect view) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Tests the bounding box, so a rotated quad just outside a corner of the view may still pass.
    return x1 >= view.x && x0 <= view.x + view.width && y1 >= view.y && y0 <= view.y + view.height;
}
} // namespace

bool SpriteRenderer::buildQuad(const WorldPose& pose, const Camera& camera, DrawQuad& out) const {
    if (!sprite_) return false;
    const Vec2 size = sprite_->worldSize();
    // Flipping mirrors the picture about the node's origin, as a negative scale would.
    float left = -sprite_->pivot.x * size.x, right = left + size.x;
    float bottom = -sprite_->pivot.y * size.y, top = bottom + size.y;
    // With pivot 0.25 and width 4, the span -1..3 becomes -3..1; left stays below right, and
    // swapping the texture coordinates does the mirroring.
    if (flipX_) left = -std::exchange(right, -left);
    if (flipY_) bottom = -std::exchange(top, -bottom);
    const Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    const ScreenMap view = camera.screenMap();
    for (int i = 0; i < 4; ++i) out.corners[i] = view.apply(pose.apply(local[i]));
    if (!overlaps(out.corners, camera.pixelRect())) return false;

    applySpriteUv(*sprite_, out);
    if (flipX_) std::swap(out.uvMin.x, out.uvMax.x);
    if (flipY_) std::swap(out.uvMin.y, out.uvMax.y);
    if (material_) {
        out.uvMin = material_->applyTo(out.uvMin);
        out.uvMax = material_->applyTo(out.uvMax);
        out.grey = material_->grey();
    }
    out.color = color_;
    return true;
}

} // namespace engine
