/*
 * Turns a gear in step with its belt through turnGear, and shows the speed overlay in state 1
 * only.
 */
#include "floor/Gear.h"

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "floor/GearTurn.h"

float turnGear(engine::Node& node, float velocity, float radius) {
    // 57.29578 turns radians into degrees: velocity -0.638 at radius 0.74 gives about -49.4
    // degrees per second.
    const float angular = velocity / radius * 57.29578f;
    node.setLocalRotation(node.localRotation() + angular * engine::Runtime::get().time().deltaTime());
    return angular;
}

void Gear::awake() {
    speedSp = node().find("Gear_speed");
    if (speedSp) speedSp->setActive(false);
}

void Gear::Drive() { angular = turnGear(node(), velocity, radius); }

void Gear::changeState(int state) {
    if (speedSp) speedSp->setActive(state == 1);
}
