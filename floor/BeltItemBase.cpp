/*
 * Moves an item by setting its body's velocity while it touches a belt, and follows its x position
 * to pass it from the first belt to the second and on to the sale. setEngine starts a run and stop
 * ends it, resetting the state so that the same object can be used again. Contact callbacks
 * maintain isStay, without which speed changes are stored but not applied.
 */
#include "floor/BeltItemBase.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "floor/BeltEngine.h"
#include "floor/Engine.h"
#include "floor/FloorLayers.h"

void BeltItemBase::awake() {
    thisRigidbody2D = getComponent<engine::Rigidbody2D>();
    dir = engine::Vec2{1, 0.44f}.normalized();
}

void BeltItemBase::setEngine(Engine* eg) {
    postype = beltPosType::beltOne;
    velocity = 0;
    engine = eg;
    engineId = eg ? eg->id : 0;
    isStay = false;
    if (thisRigidbody2D) thisRigidbody2D->setSimulated(true);
    // play() returns early unless isRun is already set.
    isRun = true;
    play();
}

void BeltItemBase::stop() {
    postype = beltPosType::beltOne;
    velocity = 0;
    isRun = false;
    isStay = false;
    if (thisRigidbody2D) {
        thisRigidbody2D->setVelocity({0, 0});
        thisRigidbody2D->setSimulated(false);
    }
    stopAllRoutines();
}

void BeltItemBase::play() {
    if (!isRun || !node().activeInHierarchy()) return;
    // Stopping the routine by name first keeps a repeated play() from leaving two position checks
    // running.
    stopRoutine("checkOut");
    startRoutine("checkOut", checkOut());
}

void BeltItemBase::setVelocity(float v) {
    velocity = v;
    // Passing true lets a velocity of 0 through, so a halted belt also halts its items.
    if (isStay) moveByVelocity(true);
}

void BeltItemBase::pushAlongX(float v) {
    if (thisRigidbody2D) thisRigidbody2D->setVelocity({v, 0});
}

void BeltItemBase::moveByVelocity(bool zeroMove) {
    if (velocity == 0 && !zeroMove) return;
    if (!thisRigidbody2D) return;
    // With velocity -0.5 the first belt gives (0.5, 0); on the second, the factor 2 gives a speed
    // of 1 along the slope.
    if (postype == beltPosType::beltTwo) thisRigidbody2D->setVelocity(dir * (-velocityOffsetXY) * velocity);
    else thisRigidbody2D->setVelocity({-velocity, 0});
}

engine::Routine BeltItemBase::checkStay() {
    for (;;) co_await engine::waitSeconds(0.1);
}

engine::Routine BeltItemBase::checkOut() {
    for (;;) {
        co_await engine::waitSeconds(0.12);
        if (isStay) moveByVelocity(false);
        const float x = node().position().x;
        if (postype == beltPosType::beltOne) {
            if (x > 1.22f && engine) {
                postype = beltPosType::beltTwo;
                engine->beltIn->removeMechanism(this);
                engine->beltOut->addItemMechanism(this);
            }
        } else if (x > 3.07f && engine) {
            engine->beltOut->removeMechanism(this);
            // stop() leaves the engine pointer alone, and sell() still needs it.
            stop();
            sell();
            co_return;
        }
    }
}

void BeltItemBase::onCollisionEnter2D(const engine::Collision2D& c) {
    engine::Node* other = c.otherNode.get();
    if (!other || other->layer() != FloorLayers::belt) return;
    isStay = true;
    if (auto* belt = other->getComponent<Mechanism>()) velocity = belt->getVelocity();
    moveByVelocity(false);
}

void BeltItemBase::onCollisionExit2D(const engine::Collision2D& c) {
    engine::Node* other = c.otherNode.get();
    if (other && other->layer() == FloorLayers::belt) isStay = false;
}
