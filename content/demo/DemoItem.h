#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody2D;
}

// A crate that rides belts while touching them and goes back to its pool
// when it falls off the world.
class DemoItem : public engine::Component {
public:
    void onCollisionEnter2D(const engine::Collision2D& c) override;
    void onCollisionExit2D(const engine::Collision2D& c) override;

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    engine::Rigidbody2D* body_ = nullptr;
    float beltSpeed_ = 0;
    int touching_ = 0;
};
