#pragma once
#include <array>

#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;

// What a contact callback learns, seen from the receiving node's side. The
// handles read as null if the other side was destroyed before delivery.
struct Collision2D {
    Ref<Node> otherNode;
    Ref<Collider2D> collider; // the receiver's own collider
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody; // null when the receiver's collider is static
    Ref<Rigidbody2D> otherRigidbody;
    // Points away from the other collider, towards the receiver. Zero for triggers and exits.
    Vec2 normal;
    std::array<Vec2, 2> points{}; // world contact points; the first pointCount are valid
    int pointCount = 0;
    Vec2 relativeVelocity; // the other body's velocity minus the receiver's, at the time of the event
};

} // namespace engine
