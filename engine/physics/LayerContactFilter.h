#pragma once
#include <box2d/b2_world_callbacks.h>

namespace engine {

class PhysicsWorld;

// Box2D's own filter bits hold 16 categories; our 32 layers go through this
// hook instead, which asks the world's layer collision matrix.
class LayerContactFilter final : public b2ContactFilter {
public:
    explicit LayerContactFilter(const PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const PhysicsWorld& world_;
};

} // namespace engine
