/*
 * Counts belt contacts and, while the count is above zero, drives the body at the last entered
 * belt's speed; falling too low returns the node to its pool.
 */
#include "content/demo/DemoItem.h"

#include "content/demo/DemoConveyor.h"
#include "engine/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/PoolManager.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kFallenBelow = -6; // world y under the screen's bottom edge
}

void DemoItem::awake() { body_ = getComponent<engine::Rigidbody2D>(); }

void DemoItem::onEnable() {
    // A crate back from the pool starts at rest, not with its last fall.
    beltSpeed_ = 0;
    touching_ = 0;
    if (body_) body_->setVelocity({0, 0});
}

void DemoItem::onCollisionEnter2D(const engine::Collision2D& c) {
    if (engine::Node* other = c.otherNode.get())
        if (auto* belt = other->getComponent<DemoConveyor>()) {
            beltSpeed_ = belt->speed();
            // A count, not a flag: a crate touching two belts can leave one and still be carried.
            ++touching_;
        }
}

void DemoItem::onCollisionExit2D(const engine::Collision2D& c) {
    if (engine::Node* other = c.otherNode.get(); other && other->getComponent<DemoConveyor>() && touching_ > 0)
        --touching_;
}

void DemoItem::update() {
    // Only x is replaced, so the crate keeps its falling speed.
    if (touching_ > 0 && body_) body_->setVelocity({beltSpeed_, body_->velocity().y});
    if (node().position().y < kFallenBelow) engine::Runtime::get().pools().despawn(&node());
}
