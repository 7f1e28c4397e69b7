/*
 * Passes one belt velocity on to two lists: the fixed parts, which are also driven every frame
 * while isRun is set, and the items now riding the belt. Speed changes go through updateVelocity,
 * which stores the value before spreading it. A swipe overrides that speed for a while, and
 * oriVelocity keeps the one to return to.
 */
#include "floor/BeltEngine.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "floor/MaterialMachine.h"
#include "floor/Mechanism.h"

// Lists are walked last to first, so an item may leave its list while it is visited.
template <class F>
void BeltEngine::eachItem(F f) {
    itemMechanismLen = static_cast<int>(itemMachines.size());
    for (int i = itemMechanismLen - 1; i >= 0; --i)
        if (i < static_cast<int>(itemMachines.size())) f(*itemMachines[static_cast<std::size_t>(i)]);
}

template <class F>
void BeltEngine::eachMechanism(F f) {
    mechanismLen = static_cast<int>(mechanisms.size());
    // Unlike eachItem, this loop does not check the index again, so a callback must not shrink the
    // list.
    for (int i = mechanismLen - 1; i >= 0; --i) f(*mechanisms[static_cast<std::size_t>(i)]);
}

void BeltEngine::play() {
    isRun = true;
    if (materialMachine) materialMachine->play();
    eachItem([](Mechanism& m) { m.play(); });
}

void BeltEngine::update() {
    if (!isRun) return;
    eachMechanism([](Mechanism& m) { m.Drive(); });
}

void BeltEngine::updateVelocity(float v) {
    velocity = v;
    eachItem([v](Mechanism& m) { m.setVelocity(v); });
    eachMechanism([v](Mechanism& m) { m.setVelocity(v); });
}

void BeltEngine::SetEnergyVelocity(float multi) {
    // Belts run at negative velocities, so max() limits the speed: -0.5 times 2 gives -1, while
    // -10 times 2 stops at -17.
    const float v = std::max(velocity * multi, -17.0f);
    eachItem([v](Mechanism& m) { m.setVelocity(v); });
    eachMechanism([v](Mechanism& m) { m.setVelocity(v); });
}

void BeltEngine::updateOffset() {
    eachMechanism([](Mechanism& m) { m.setOffset(); });
}

void BeltEngine::changeState(int state) {
    eachMechanism([state](Mechanism& m) { m.changeState(state); });
}

void BeltEngine::updateMaterialSpeed(int speed) {
    if (materialMachine) materialMachine->setCreateCountMinute(speed);
}

void BeltEngine::addItemMechanism(Mechanism* m) { itemMachines.push_back(m); }

void BeltEngine::addItemMechanism(Mechanism* m, float v) {
    m->powVelocity(v);
    itemMachines.push_back(m);
}

void BeltEngine::removeMechanism(Mechanism* m) {
    auto it = std::find(itemMachines.begin(), itemMachines.end(), m);
    if (it != itemMachines.end()) itemMachines.erase(it);
}

void BeltEngine::accelerateSpeed(bool accelerate, float deltaX) {
    if (accelerate) {
        // A swipe during the return finishes it first: the parts go back to normal.
        if (accelerateTweener.isActive()) accelerateTweener.kill(true);
        // During a swipe every call starts from the speed saved at the first one, so deltas
        // replace each other: from -0.5, a delta of 0.3 gives -0.8 and a following 0.2 gives -0.7.
        float base = oriVelocity;
        if (!isAccelerate) {
            base = velocity;
            oriVelocity = velocity;
            isAccelerate = true;
        }
        velocity = base - deltaX;
        updateVelocity(velocity);
        return;
    }
    isAccelerate = false;
    const float back = oriVelocity;
    accelerateTweener = engine::Runtime::get().tweens().value(this, velocity, back, 1.0f, [this](float v) { updateVelocity(v); });
    // An upgrade during the return changes the speed to come back to.
    accelerateTweener.onComplete([this] { updateVelocity(oriVelocity); });
    // Must come after the tween is created, which needs the swiped velocity as its starting value.
    velocity = oriVelocity;
    if (deltaX == -1 && materialMachine) materialMachine->createItem();
}
