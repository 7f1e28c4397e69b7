#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset; the larger axis of the node's scale scales the radius.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, Vec2 scale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
