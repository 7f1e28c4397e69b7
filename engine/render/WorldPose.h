#pragma once
#include <cmath>
#include <numbers>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

// A node's world placement, composed the way Node composes it (position,
// summed rotation, multiplied scale), so a walk down the tree can carry it
// instead of asking every node to climb to the root again.
struct WorldPose {
    Vec2 position{};
    float z = 0;
    float rotation = 0; // degrees
    Vec2 scale{1, 1};
    float cosR = 1, sinR = 0;

    static WorldPose of(const Node& node) {
        const Node* p = node.parent();
        return p ? of(*p).child(node) : WorldPose{}.child(node);
    }

    // The pose of `node`, a child of the node this pose belongs to.
    WorldPose child(const Node& node) const {
        WorldPose c;
        const Vec3 lp = node.localPosition();
        c.position = apply(lp.xy());
        c.z = z + lp.z;
        c.rotation = rotation + node.localRotation();
        if (c.rotation != 0) {
            const float r = c.rotation * std::numbers::pi_v<float> / 180;
            c.cosR = std::cos(r), c.sinR = std::sin(r);
        }
        const Vec3 ls = node.localScale();
        c.scale = {scale.x * ls.x, scale.y * ls.y};
        return c;
    }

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
