/*
 * Derives a child's world placement from its parent's, so calls chained from the root down compose
 * a whole branch.
 */
#include "engine/scene/WorldPose.h"

#include <cmath>
#include <numbers>

namespace engine {

WorldPose WorldPose::child(Vec3 localPosition, float localRotation, Vec3 localScale) const {
    WorldPose c;
    c.position = apply(localPosition.xy());
    c.z = z + localPosition.z;
    c.rotation = rotation + localRotation;
    // Without rotation the default cosine 1 and sine 0 already hold.
    if (c.rotation != 0) {
        const float r = c.rotation * std::numbers::pi_v<float> / 180;
        c.cosR = std::cos(r), c.sinR = std::sin(r);
    }
    c.scale = {scale.x * localScale.x, scale.y * localScale.y};
    return c;
}

} // namespace engine
