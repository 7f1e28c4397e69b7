/*
 * Decides whether two fixtures may touch by looking up their colliders' layers in the world's
 * matrix.
 */
#include "engine/physics/LayerContactFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    auto* ca = reinterpret_cast<const Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<const Collider2D*>(b->GetUserData().pointer);
    // A fixture that carries no collider is not filtered by layer.
    if (!ca || !cb) return true;
    return world_.layersCollide(ca->layer(), cb->layer());
}

} // namespace engine
