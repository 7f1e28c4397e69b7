/*
 * Supplies the box shape for the collider base class, which decides when to build it and on which
 * body. The node's scale is baked into the shape, so a new size or scale needs a new fixture.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/scene/Node.h"

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

b2Fixture* BoxCollider2D::createFixture(b2Body& body, const b2FixtureDef& def, Vec2 scale) const {
    // Box2D cannot hold a box thinner than its contact slop.
    constexpr float kMinHalf = b2_linearSlop;
    // SetAsBox takes half extents, and a mirrored node has a negative scale: size 2 at scale -3
    // gives a half width of 3.
    float hx = std::abs(size_.x * scale.x) / 2, hy = std::abs(size_.y * scale.y) / 2;
    if (hx < kMinHalf || hy < kMinHalf) {
        Log::warn("BoxCollider2D on '" + node().path() + "': size " + std::to_string(size_.x) + " x " +
                  std::to_string(size_.y) + " (scaled) is too small, using the smallest box");
        hx = std::max(hx, kMinHalf);
        hy = std::max(hy, kMinHalf);
    }
    b2PolygonShape shape;
    // The offset keeps the sign of the scale, so mirroring the node moves the box to the other
    // side.
    shape.SetAsBox(hx, hy, toB2({offset().x * scale.x, offset().y * scale.y}), 0);
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    // Box2D clones the shape, so the local one may go out of scope afterwards.
    return body.CreateFixture(&withShape);
}

} // namespace engine
