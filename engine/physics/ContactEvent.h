#pragma once
#include <array>

#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;

// A contact begin or end recorded during a step, delivered after the steps.
// Handles, not pointers: a callback may destroy either side before its turn.
struct ContactEvent {
    bool begin = true;
    bool trigger = false;
    Ref<Collider2D> colliderA, colliderB;
    Ref<Node> nodeA, nodeB;
    Ref<Rigidbody2D> bodyA, bodyB;
    Vec2 normal; // from A towards B
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    Vec2 relativeVelocity; // B's velocity minus A's
};

} // namespace engine
