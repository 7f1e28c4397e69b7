#pragma once
#include "engine/math/Vec2.h"

namespace engine {

class Collider2D;

// The first collider a ray met; empty (collider null) when it met none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0; // of the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
