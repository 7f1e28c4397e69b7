#pragma once
#include "engine/math/Vec2.h"
#include "floor/Mechanism.h"
#include "save/gameEventType.h"

// An item on a line: a dynamic body that rests on the belt surfaces and is
// pushed by the belt it touches. Its routine checks its position a few times
// a second to hand it to the second belt and to sell it.
class BeltItemBase : public Mechanism {
public:
    gameEventType eventType = gameEventType::none;
    engine::Vec2 dir{1, 1}; // the second belt's slope once created
    float velocityOffsetXY = 2;

    void setEngine(Engine* eg) override;
    void pause() override {}
    void stop() override;
    void play() override;
    void setVelocity(float v) override;

    virtual void moveByVelocity(bool zeroMove = false);
    virtual engine::Routine checkStay();
    virtual engine::Routine checkOut();

    void onCollisionEnter2D(const engine::Collision2D& c) override;
    void onCollisionExit2D(const engine::Collision2D& c) override;

protected:
    void awake() override;
    // What products, event and gift items do when handed a velocity: move along x at it.
    void pushAlongX(float v);
};
