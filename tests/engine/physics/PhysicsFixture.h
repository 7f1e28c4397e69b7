#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"

namespace physics_test {

using namespace engine;

// Writes down every contact callback its node receives, as "enter:other" and so on.
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    Collision2D last;
    std::function<void(const Collision2D&)> onEnter; // runs after recording a collision enter

    void onCollisionEnter2D(const Collision2D& c) override {
        note("enter", c);
        if (onEnter) onEnter(c);
    }
    void onCollisionExit2D(const Collision2D& c) override { note("exit", c); }
    void onTriggerEnter2D(const Collision2D& c) override { note("triggerEnter", c); }
    void onTriggerExit2D(const Collision2D& c) override { note("triggerExit", c); }

private:
    void note(const char* what, const Collision2D& c) {
        events.push_back(std::string(what) + ":" + (c.otherNode ? c.otherNode->name() : std::string("<gone>")));
        last = c;
    }
};

using Events = std::vector<std::string>;

class PhysicsFixture : public ::testing::Test {
protected:
    // A static floor (with a recorder) whose top is at y = 0.
    Node* makeFloor(int layer = 0, Vec2 size = {10, 1}) {
        Node* n = Node::create("floor");
        n->setLayer(layer);
        n->setPosition({0, -size.y / 2});
        n->addComponent<BoxCollider2D>()->setSize(size);
        n->addComponent<ContactRecorder>();
        return n;
    }
    // A dynamic unit box (with a recorder) whose centre starts at `at`.
    Node* makeBox(Vec2 at, int layer = 0, std::string name = "box") {
        Node* n = Node::create(std::move(name));
        n->setLayer(layer);
        n->setPosition(at);
        n->addComponent<Rigidbody2D>();
        n->addComponent<BoxCollider2D>();
        n->addComponent<ContactRecorder>();
        return n;
    }
    static ContactRecorder& recorder(Node* n) { return *n->getComponent<ContactRecorder>(); }
    // On the current runtime, so a case may run on a fresh one of its own.
    static void seconds(double s) { Runtime::get().frames(static_cast<int>(s * 60 + 0.5)); }

    // A resting unit box sits on the floor with its centre about half a unit up (plus Box2D's skin).
    static constexpr float kRestY = 0.5f;
    static constexpr float kRestTolerance = 0.03f;

    Runtime rt;
    PhysicsWorld& physics = rt.physics();
};

} // namespace physics_test
