/*
 * Supplies the circle shape for the collider base class, with the node's scale baked into radius
 * and centre. A new radius therefore replaces the fixture when one exists, and otherwise just
 * waits for the next build.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/scene/Node.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

b2Fixture* CircleCollider2D::createFixture(b2Body& body, const b2FixtureDef& def, Vec2 scale) const {
    // A Box2D circle cannot become an ellipse, so one factor is chosen: radius 0.5 at scale (2,
    // -3) becomes 1.5. The offset below still scales per axis.
    float r = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    if (r < b2_linearSlop) {
        Log::warn("CircleCollider2D on '" + node().path() + "': radius " + std::to_string(radius_) +
                  " (scaled) is too small, using the smallest circle");
        r = b2_linearSlop;
    }
    b2CircleShape shape;
    shape.m_radius = r;
    shape.m_p = toB2({offset().x * scale.x, offset().y * scale.y});
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

} // namespace engine
