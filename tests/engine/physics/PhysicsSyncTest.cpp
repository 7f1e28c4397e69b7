/*
 * Checks that nodes and their physics bodies stay in agreement in both directions: a node moved by
 * code carries its body along, and a body moved by the simulation carries its node. Other tests
 * cover the fixed step, body types, forces and what happens as components come and go. Physics
 * advances in steps of Time::fixedDeltaTime, which do not line up with frames, so exact distances
 * are worked out from stepCount. Gravity is switched off where a test needs a body to move only as
 * told.
 */
#include "PhysicsFixture.h"

#include "engine/time/Time.h"

namespace physics_test {
namespace {

class PhysicsSyncTest : public PhysicsFixture {};

TEST_F(PhysicsSyncTest, StepsAtAFixedRateWithACapPerFrame) {
    rt.frames(60);
    EXPECT_EQ(physics.stepCount(), 50) << "one second of 60 fps frames is 50 steps of 0.02 s";
    rt.frames(120);
    EXPECT_EQ(physics.stepCount(), 150);

    // A whole second would need 50 steps, but the cap lets 8 through, which takes the count from
    // 150 to 158.
    rt.frame(1.0); // a hitch
    EXPECT_EQ(physics.stepCount(), 158) << "at most 8 steps in one frame";
    rt.frames(1);
    // One ordinary frame holds at most one step. Whether it has one depends on the time left over,
    // so this is a bound and not an exact count.
    EXPECT_LE(physics.stepCount(), 159) << "the dropped time is not caught up later";

    const auto before = physics.stepCount();
    rt.time().setTimeScale(0);
    rt.frames(30);
    EXPECT_EQ(physics.stepCount(), before) << "paused game time takes no steps";
    rt.time().setTimeScale(2);
    // Thirty frames are half a real second, which at double speed is one second of game time, or
    // 50 steps.
    rt.frames(30);
    EXPECT_EQ(physics.stepCount(), before + 50) << "doubled time steps twice as often";
}

TEST_F(PhysicsSyncTest, NodeMovedOrRotatedByCodeTeleportsItsBody) {
    Node* box = makeBox({0, 0});
    auto* body = box->getComponent<Rigidbody2D>();
    body->setGravityScale(0);
    body->setVelocity({1, 0});
    // Gets the body moving first, so that the new placement has to override a position the
    // simulation has already written.
    rt.frames(3);
    box->setPosition({5, 5, 2});
    box->setRotation(30);
    const auto before = physics.stepCount();
    rt.frames(3);
    // Three frames last 0.05 s and hold two or three steps, so the distance comes from the steps
    // really taken: two of them at speed 1 give 0.04.
    const float travelled = 1.0f * Time::fixedDeltaTime * static_cast<float>(physics.stepCount() - before);
    EXPECT_NEAR(body->position().x, 5 + travelled, 1e-4);
    EXPECT_NEAR(body->position().y, 5, 1e-4);
    EXPECT_NEAR(body->rotation(), 30, 1e-3);
    EXPECT_EQ(box->position().xy(), body->position()) << "and the node follows the body again";
    EXPECT_EQ(box->position().z, 2) << "the node keeps its depth";
    EXPECT_EQ(body->velocity(), (Vec2{1, 0})) << "a teleport keeps the velocity";
}

TEST_F(PhysicsSyncTest, BodyUnderAMovedParentFollowsInWorldSpace) {
    Node* floorParent = Node::create("line");
    Node* floor = makeFloor();
    floor->setParent(floorParent);
    Node* box = makeBox({0, 1});
    box->setParent(floorParent);
    seconds(1);
    // The parent starts at the origin, where local and world positions agree. From here they
    // differ, so a body placed by its local position would be left behind.
    floorParent->setPosition({10, 20});
    seconds(1);
    EXPECT_NEAR(box->position().x, 10, 1e-3);
    EXPECT_NEAR(box->position().y, 20 + kRestY, kRestTolerance) << "still resting on the moved floor";
    EXPECT_NEAR(box->localPosition().y, kRestY, kRestTolerance);
    EXPECT_EQ(recorder(box).events, (Events{"enter:floor"})) << "moving both together keeps the contact";
}

TEST_F(PhysicsSyncTest, AncestorMovesRotationsAndScalesReachTheRightBodies) {
    Node* world = Node::create("world");
    Node* lineA = Node::create("lineA", world);
    Node* lineB = Node::create("lineB", world);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) { // siblings of the two lines interleave in creation order
        Node* item = makeBox({2.0f * i, 0}, 0, "item" + std::to_string(i));
        // Items 0 and 2 go under lineA, items 1 and 3 under lineB, so a move of one line must skip
        // every second body.
        item->setParent(i % 2 ? lineB : lineA);
        item->getComponent<Rigidbody2D>()->setGravityScale(0);
        bodies.push_back(item->getComponent<Rigidbody2D>());
    }
    rt.frames(2);
    // Only the parent is touched. Items 1 and 3 must rise to y = 10 while 0 and 2 stay at 0.
    lineB->setPosition({0, 10});
    rt.frames(2);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(bodies[i]->position().y, i % 2 ? 10 : 0, 1e-4) << "item" << i;

    world->setRotation(90); // a grandparent turn moves every item
    rt.frames(2);
    // Item 2 was at (4, 0), and a quarter turn about the origin takes it to (0, 4). Its own
    // rotation follows as well.
    EXPECT_NEAR(bodies[2]->position().x, 0, 1e-4);
    EXPECT_NEAR(bodies[2]->position().y, 4, 1e-4);
    EXPECT_NEAR(bodies[2]->rotation(), 90, 1e-3);

    lineA->setLocalScale({3, 3, 1}); // and a parent's scale grows its children's shapes
    rt.frames(1);
    auto* shape = bodies[0]->node().getComponent<BoxCollider2D>();
    const Vec2 at = bodies[0]->position();
    // Item 0's half width grows from 0.5 to 1.5, so 1.4 is inside. Item 1 hangs under the unscaled
    // line, keeps its 0.5 and must miss at the same distance. The quarter turn does not matter to
    // a square.
    EXPECT_TRUE(shape->overlapPoint(at + Vec2{1.4f, 0}));
    EXPECT_FALSE(bodies[1]->node().getComponent<BoxCollider2D>()->overlapPoint(bodies[1]->position() + Vec2{1.4f, 0}));
}

TEST_F(PhysicsSyncTest, DynamicBodyRotatesItsNodeInDegrees) {
    Node* box = makeBox({0, 0});
    auto* body = box->getComponent<Rigidbody2D>();
    body->setGravityScale(0);
    body->setAngularDamping(0);
    body->setAngularVelocity(90);
    // One second is 50 steps of 0.02 s, and 90 degrees per second over that time makes a quarter
    // turn. Damping was set to 0 so that the speed holds.
    rt.frames(60);
    EXPECT_NEAR(box->rotation(), 90, 0.5);
    EXPECT_NEAR(body->angularVelocity(), 90, 1e-3);

    body->setFreezeRotation(true);
    body->addTorque(100);
    // Read after the freeze, so any turn from the torque or from the earlier spin would show as a
    // difference.
    const float held = box->rotation();
    rt.frames(30);
    EXPECT_NEAR(box->rotation(), held, 1e-3) << "frozen rotation ignores torque";
}

TEST_F(PhysicsSyncTest, KinematicAndStaticBodies) {
    Node* kinematic = makeBox({0, 0}, 0, "kinematic");
    auto* k = kinematic->getComponent<Rigidbody2D>();
    k->setBodyType(RigidbodyType2D::Kinematic);
    k->setVelocity({2, 0});
    Node* fixed = makeBox({0, 5}, 0, "static");
    fixed->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    rt.frames(60);
    EXPECT_NEAR(kinematic->position().x, 2, 1e-3) << "kinematic moves by its velocity";
    EXPECT_NEAR(kinematic->position().y, 0, 1e-6) << "and ignores gravity";
    EXPECT_EQ(fixed->position().xy(), (Vec2{0, 5}));
    fixed->setPosition({3, 3});
    // No frame runs between the move and this query, so the new place must count at once.
    EXPECT_EQ(physics.overlapPoint({3, 3}), fixed->getComponent<BoxCollider2D>()) << "static follows its node";
}

TEST_F(PhysicsSyncTest, ForcesImpulsesMassAndDamping) {
    struct Case {
        const char* name;
        float mass;
        std::function<void(Rigidbody2D&)> act;
        float expectVx;
    };
    // An impulse changes velocity by impulse / mass, so 3 on mass 2 gives 1.5. A force also needs
    // time: 100 / 2 over one step of 0.02 s gives 1.
    const std::vector<Case> cases{
        {"impulse on mass 1", 1, [](Rigidbody2D& b) { b.addImpulse({3, 0}); }, 3},
        {"impulse on mass 2", 2, [](Rigidbody2D& b) { b.addImpulse({3, 0}); }, 1.5f},
        {"force for one step", 2, [](Rigidbody2D& b) { b.addForce({100, 0}); }, 100 / 2.0f * Time::fixedDeltaTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* box = makeBox({0, 0});
        auto* body = box->getComponent<Rigidbody2D>();
        body->setGravityScale(0);
        body->setMass(c.mass);
        EXPECT_FLOAT_EQ(body->mass(), c.mass);
        c.act(*body);
        // These frames hold more than one step. A force that stayed on after its first step would
        // give 2 or more where 1 is expected.
        rt.frames(3);
        EXPECT_NEAR(body->velocity().x, c.expectVx, 1e-4);
        box->destroy();
        // Completes the destroy, so that the next box does not start inside this one and get
        // pushed aside.
        rt.frames(1);
    }

    Node* damped = makeBox({0, 0}, 0, "damped");
    auto* body = damped->getComponent<Rigidbody2D>();
    body->setGravityScale(0);
    body->setLinearDamping(5);
    body->setVelocity({4, 0});
    // Two seconds give the speed time to die away and the body time to lie still long enough to
    // fall asleep.
    rt.frames(120);
    EXPECT_LT(body->velocity().x, 0.1f) << "damping bleeds the velocity off";
    EXPECT_FALSE(body->isAwake()) << "and a still body falls asleep";
    body->wakeUp();
    EXPECT_TRUE(body->isAwake());
}

TEST_F(PhysicsSyncTest, BodiesFollowComponentLifetimes) {
    // A collider added before its rigidbody starts static, then joins the body.
    Node* late = Node::create("late");
    late->setPosition({0, 5});
    late->addComponent<BoxCollider2D>();
    // Body counts are read without running a frame, so adding a component must take effect in the
    // world right away.
    EXPECT_EQ(physics.bodyCount(), 1);
    auto* body = late->addComponent<Rigidbody2D>();
    EXPECT_EQ(physics.bodyCount(), 1) << "the collider's static body made way";
    EXPECT_EQ(late->getComponent<BoxCollider2D>()->attachedRigidbody(), body);
    rt.frames(10);
    EXPECT_LT(late->position().y, 5) << "falls: the collider is part of the dynamic body";

    // Removing the rigidbody leaves the collider standing as a static one.
    body->destroy();
    rt.frames(1);
    // Taken after the frame that finishes the removal, so that any last bit of falling is not
    // counted as movement of the static collider.
    const float y = late->position().y;
    rt.frames(10);
    EXPECT_EQ(late->position().y, y);
    EXPECT_EQ(late->getComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.overlapPoint({0, y}), late->getComponent<BoxCollider2D>());

    late->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({0, y}), nullptr) << "a disabled collider is gone from the world";
    late->destroy();
    rt.frames(1);
    EXPECT_EQ(physics.bodyCount(), 0);
}

TEST_F(PhysicsSyncTest, HiddenNodeFreezesAndResumesWithItsVelocity) {
    Node* line = Node::create("line");
    Node* box = makeBox({0, 0});
    box->setParent(line);
    auto* body = box->getComponent<Rigidbody2D>();
    body->setGravityScale(0);
    body->setVelocity({1, 0});
    rt.frames(30);
    line->setActive(false);
    const float x = box->position().x;
    rt.frames(30);
    EXPECT_EQ(box->position().x, x);
    line->setActive(true);
    // Read before the next frame, so the velocity has to be back as soon as the line is active,
    // not after a step.
    EXPECT_EQ(body->velocity(), (Vec2{1, 0}));
    rt.frames(30);
    // Half a second at speed 1 covers about 0.5; the lower bound leaves room for a step falling on
    // either side.
    EXPECT_GT(box->position().x, x + 0.4f);
}

// A pool parks an item by taking it out of the simulation and moving its node
// far away; brought back and moved again, it must collide where its node is.
TEST_F(PhysicsSyncTest, BodyOutOfTheSimulationComesBackWhereItsNodeWent) {
    // The default floor is 10 wide, so the box lands on it both at x = 0 and later at x = 2.
    makeFloor();
    Node* box = makeBox({0, 3});
    auto* body = box->getComponent<Rigidbody2D>();
    // The box lands first, so the body leaves the simulation while it is in contact and at rest.
    seconds(1);
    body->setSimulated(false);
    box->setPosition({10000, 100});
    seconds(0.5);
    EXPECT_EQ(box->position().xy(), (Vec2{10000, 100})) << "a parked body neither falls nor drags its node";
    box->setPosition({2, 3});
    body->setSimulated(true);
    // Checked before a frame runs: code that reads the body straight after switching it on must
    // not see the parking place.
    EXPECT_EQ(body->position(), (Vec2{2, 3})) << "it rejoins at its node at once";
    seconds(2);
    EXPECT_NEAR(box->position().x, 2, 1e-3);
    EXPECT_NEAR(box->position().y, kRestY, kRestTolerance) << "and lands on the floor below it";
}

} // namespace
} // namespace physics_test
