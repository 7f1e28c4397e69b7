#pragma once
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// A node's world placement: position, summed rotation, multiplied scale.
// Each node derives its own from its parent's in one step (see Node::worldPose).
struct WorldPose {
    Vec2 position{};
    float z = 0;
    float rotation = 0; // degrees
    Vec2 scale{1, 1};
    float cosR = 1, sinR = 0;

    // The pose of a child placed at these local values below this pose.
    WorldPose child(Vec3 localPosition, float localRotation, Vec3 localScale) const;

    Vec2 apply(Vec2 local) const {
        const Vec2 s{local.x * scale.x, local.y * scale.y};
        return position + Vec2{s.x * cosR - s.y * sinR, s.x * sinR + s.y * cosR};
    }

    Vec2 inverse(Vec2 world) const {
        const Vec2 d = world - position;
        const Vec2 r{d.x * cosR + d.y * sinR, -d.x * sinR + d.y * cosR};
        return {scale.x != 0 ? r.x / scale.x : 0, scale.y != 0 ? r.y / scale.y : 0};
    }
};

} // namespace engine
