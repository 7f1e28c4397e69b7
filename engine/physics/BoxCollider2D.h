#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in the node's space, `size` wide and high, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, Vec2 scale) const override;

private:
    Vec2 size_{1, 1};
};

} // namespace engine
