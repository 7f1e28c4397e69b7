#include "floor/FloorLayers.h"

#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

void FloorLayers::apply() {
    engine::PhysicsWorld& world = engine::Runtime::get().physics();
    world.setLayerCollision(item, item, false);
    // Items only meet static belts and guards, and the guards are thicker than
    // the fastest item moves in a step, so sweeping them between steps is wasted.
    world.setContinuousCollision(false);
}
