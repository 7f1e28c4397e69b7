#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A convex polygon of 3 to 8 corners in the node's space, moved by the offset.
// Points that are not convex become their convex hull (with a warning); too
// few, collinear or too many corners log an error and give a 1 x 1 box.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr int kMaxCorners = 8;

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, Vec2 scale) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace engine
