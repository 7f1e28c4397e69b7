#include "floor/FloorLayers.h"

#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

void FloorLayers::apply() { engine::Runtime::get().physics().setLayerCollision(item, item, false); }
