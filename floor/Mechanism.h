#pragma once
#include "engine/scene/Component.h"
#include "floor/beltPosType.h"

namespace engine {
class Rigidbody2D;
}
class Engine;

// Base of every moving part of a line (belt surfaces, gears, pistons, the
// material machine) and of every item it carries. Belts push their velocity
// into their mechanisms; velocities are negative for forward motion.
class Mechanism : public engine::Component {
public:
    beltPosType postype = beltPosType::beltOne;
    engine::Rigidbody2D* thisRigidbody2D = nullptr; // items only
    float accelerateNum = 1;
    float velocity = 0;
    Engine* engine = nullptr; // lines live as long as the floor
    bool isRun = false;
    bool isStay = false;
    int engineId = 0;
    int curCout = 0; // serial number from the floor's item pool

    virtual void Drive() {}
    virtual void stop() { isRun = false; }
    virtual void pause() { isRun = false; }
    virtual void play() { isRun = true; }
    virtual void setEngine(Engine* eg) { engine = eg; }
    virtual void accelerateSpeed(float) {}
    virtual void changeState(int) {}
    virtual void powVelocity(float) {}
    virtual void setVelocity(float v) { velocity = v; }
    virtual float getVelocity() { return velocity; }
    virtual void setOffset() {}
    virtual void startEvent() {}
    virtual void sell() {}

    // The line two levels up (mechanism -> belt -> line).
    void getEngine();
};
