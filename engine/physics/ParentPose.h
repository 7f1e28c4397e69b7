#pragma once
#include "engine/math/Vec2.h"

namespace engine {

class Node;

// The world pose of a node's parent: with the node's own local values, all its
// world transform depends on. Comparing these inputs tells whether a node moved
// without recomputing its world transform.
struct ParentPose {
    const Node* parent = nullptr;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    static ParentPose of(const Node& child);
    bool operator==(const ParentPose&) const = default;
};

} // namespace engine
