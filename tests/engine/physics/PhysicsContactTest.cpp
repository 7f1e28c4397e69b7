/*
 * Drops boxes onto floors in running frames and compares the contact callbacks that each node
 * heard with an expected list. The fixture's makeFloor and makeBox give their nodes a
 * ContactRecorder, seconds advances the current runtime, and recorder fetches the list afterwards.
 * Whole lists are compared, so a missing, repeated or misplaced event fails as surely as a wrong
 * one. The tests end contacts in different ways, by moving, layers, deactivation, destruction or
 * leaving the simulation, and often check the position too, to show that the motion agrees with
 * the events.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsContactTest : public PhysicsFixture {};

TEST_F(PhysicsContactTest, FallingBoxLandsOnceOnBothNodesAndRests) {
    Node* floor = makeFloor();
    Node* box = makeBox({0, 3});
    seconds(3);
    auto& onFloor = recorder(floor);
    auto& onBox = recorder(box);

    EXPECT_EQ(onBox.events, (Events{"enter:floor"}));
    EXPECT_EQ(onFloor.events, (Events{"enter:box"}));
    EXPECT_NEAR(box->position().y, kRestY, kRestTolerance);
    EXPECT_NEAR(box->position().x, 0, 1e-3);
    EXPECT_NEAR(box->rotation(), 0, 0.1);

    // Both nodes get the same contact from their own side: collider and rigidbody are the
    // receiver's, the other fields are its partner's, and normal and relative velocity change sign
    // between the two.
    const Collision2D& hit = onBox.last;
    EXPECT_EQ(hit.collider.get(), box->getComponent<BoxCollider2D>());
    EXPECT_EQ(hit.otherCollider.get(), floor->getComponent<BoxCollider2D>());
    EXPECT_EQ(hit.rigidbody.get(), box->getComponent<Rigidbody2D>());
    EXPECT_FALSE(hit.otherRigidbody) << "the floor is static";
    EXPECT_EQ(onFloor.last.otherRigidbody.get(), box->getComponent<Rigidbody2D>());
    EXPECT_NEAR(hit.normal.y, 1, 1e-3) << "the box's normal points up, away from the floor";
    EXPECT_NEAR(onFloor.last.normal.y, -1, 1e-3);
    // Asserted because points[0] is read next. A box lying flat touches along an edge, which gives
    // two points, one near each lower corner.
    ASSERT_EQ(hit.pointCount, 2);
    EXPECT_NEAR(hit.points[0].y, 0, kRestTolerance);
    // The value is the other side's velocity minus the receiver's: a floor at 0 minus a box moving
    // down comes out positive. It is the speed at impact, not the zero speed of the box now
    // resting.
    EXPECT_GT(hit.relativeVelocity.y, 5) << "the floor approaches the falling box from below";
    EXPECT_LT(onFloor.last.relativeVelocity.y, -5);
}

TEST_F(PhysicsContactTest, LiftingTheBoxAwayEndsTheContactOnBothNodes) {
    const std::vector<std::pair<const char*, std::function<void(Node*)>>> lifts{
        {"by velocity", [](Node* box) { box->getComponent<Rigidbody2D>()->setVelocity({0, 8}); }},
        {"by position", [](Node* box) { box->setPosition({0, 5}); }},
    };
    for (auto& [how, lift] : lifts) {
        SCOPED_TRACE(how);
        // Nodes made below belong to this runtime, so the second lift starts without the first
        // one's floor and box. The fixture's physics member still refers to rt and must not be
        // used in here.
        Runtime local;
        Node* floor = makeFloor();
        Node* box = makeBox({0, 1});
        seconds(1);
        lift(box);
        // Long enough for the exit to arrive, but short enough that the box has not landed again
        // and added a second enter.
        seconds(0.5);
        EXPECT_EQ(recorder(box).events, (Events{"enter:floor", "exit:floor"}));
        EXPECT_EQ(recorder(floor).events, (Events{"enter:box", "exit:box"}));
        EXPECT_GT(box->position().y, 1.5);
    }
}

TEST_F(PhysicsContactTest, LayersThatDoNotCollidePassThroughWithoutEvents) {
    physics.setLayerCollision(3, 8, false);
    EXPECT_FALSE(physics.layersCollide(8, 3)) << "the matrix is symmetric";
    EXPECT_TRUE(physics.layersCollide(3, 3));
    Node* floor = makeFloor(8);
    Node* box = makeBox({0, 1}, 3);
    seconds(1);
    EXPECT_LT(box->position().y, -1) << "fell through the floor";
    EXPECT_TRUE(recorder(box).events.empty());
    EXPECT_TRUE(recorder(floor).events.empty());
}

TEST_F(PhysicsContactTest, ChangingTheMatrixEndsExistingContactsAndNodeLayerChangesApply) {
    Node* floor = makeFloor(8);
    Node* box = makeBox({0, 1}, 3);
    seconds(1);
    // The contact already exists and nothing moves the box, so the change of the matrix alone has
    // to end it.
    physics.setLayerCollision(3, 8, false);
    seconds(0.2);
    EXPECT_EQ(recorder(box).events, (Events{"enter:floor", "exit:floor"}));
    EXPECT_LT(box->position().y, 0.3) << "sinks through once the layers stop colliding";

    Node* other = makeBox({3, 1}, 3, "other");
    // Three frames are too few for the box to fall the half unit to the floor, so its layer
    // changes in the air, before any contact could be missed.
    seconds(0.05);
    other->setLayer(5); // moves it onto a layer that still collides with the floor
    seconds(1);
    EXPECT_NEAR(other->position().y, kRestY, kRestTolerance);
    // The floor's recorder has run since the start of the test, so the first box's events come
    // before the new one's.
    EXPECT_EQ(recorder(floor).events, (Events{"enter:box", "exit:box", "enter:other"}));
}

TEST_F(PhysicsContactTest, TriggerGivesTriggerEventsOnly) {
    Node* floor = makeFloor();
    floor->getComponent<BoxCollider2D>()->setTrigger(true);
    Node* box = makeBox({0, 1});
    seconds(2);
    EXPECT_EQ(recorder(box).events, (Events{"triggerEnter:floor", "triggerExit:floor"}));
    EXPECT_EQ(recorder(floor).events, (Events{"triggerEnter:box", "triggerExit:box"}));
    // The floor reaches down to y = -1, so the box is clear of it once its centre is below -1.5.
    // Being past -2 explains why the exit has been heard.
    EXPECT_LT(box->position().y, -2) << "a trigger holds nothing up";
}

TEST_F(PhysicsContactTest, DeactivatingATouchingNodeEndsItsContactQuietly) {
    Node* floor = makeFloor();
    Node* box = makeBox({0, 1});
    seconds(1);
    box->setActive(false);
    seconds(1);
    EXPECT_EQ(recorder(floor).events, (Events{"enter:box", "exit:box"}));
    EXPECT_EQ(recorder(box).events, (Events{"enter:floor"})) << "an inactive node hears nothing";
    EXPECT_EQ(physics.bodyCount(), 1) << "only the floor's body is left";

    box->setActive(true);
    seconds(0.5);
    // The recorder keeps its list while inactive. The two enters stand side by side because the
    // exit between them was never delivered to this node.
    EXPECT_EQ(recorder(box).events, (Events{"enter:floor", "enter:floor"})) << "touches again once back";
    EXPECT_NEAR(box->position().y, kRestY, kRestTolerance) << "came back where it was";
}

TEST_F(PhysicsContactTest, DeliverySurvivesCallbacksThatDeactivateOrDestroy) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Runtime local;
        Node* floor = makeFloor();
        Node* box = makeBox({0, 1});
        // This recorder was added by makeBox and so comes before the second one, which lets its
        // callback change the node while the second is still waiting for the same event.
        auto& first = recorder(box);
        auto* second = box->addComponent<ContactRecorder>();
        first.onEnter = [box, destroy](const Collision2D&) {
            if (destroy) box->destroy();
            else box->setActive(false);
        };
        seconds(1);
        // A destroyed box leaves the exit without a node to name, which the recorder writes as
        // <gone>. The floor must hear the exit in both cases.
        EXPECT_EQ(recorder(floor).events, (Events{"enter:box", destroy ? "exit:<gone>" : "exit:box"}));
        // After a destroy both recorders are gone with their node, so they may be read only in the
        // other case.
        if (!destroy) {
            EXPECT_EQ(first.events, (Events{"enter:floor"}));
            EXPECT_TRUE(second->events.empty()) << "its node went inactive before its turn";
        }
    }
}

TEST_F(PhysicsContactTest, NotSimulatedBodyLeavesItsContactsAndComesBack) {
    Node* floor = makeFloor();
    Node* box = makeBox({0, 1});
    auto* body = box->getComponent<Rigidbody2D>();
    seconds(1);
    body->setSimulated(false);
    box->setPosition({100, 50}); // parked far away, as a pool would
    seconds(1);
    EXPECT_EQ(recorder(floor).events, (Events{"enter:box", "exit:box"}));
    EXPECT_EQ(box->position().xy(), (Vec2{100, 50})) << "an unsimulated body does not fall";

    // Moved before it is simulated again, so that the body rejoins above the floor, which spans x
    // from -5 to 5, and not at the parking place.
    box->setPosition({2, 1});
    body->setSimulated(true);
    seconds(1);
    EXPECT_NEAR(box->position().y, kRestY, kRestTolerance);
    EXPECT_NEAR(box->position().x, 2, 1e-3);
    EXPECT_EQ(recorder(floor).events, (Events{"enter:box", "exit:box", "enter:box"}));
}

// Rides a belt the way items do: while touching a layer-8 surface, code sets the velocity every frame.
class BeltRider : public Component {
public:
    Vec2 push{1, 0};
    int contacts = 0;
    // Adds 1 for a layer 8 surface and 0 for others. A count, unlike a flag, keeps the push going
    // when the rider leaves one belt while still touching the next.
    void onCollisionEnter2D(const Collision2D& c) override { contacts += c.otherNode->layer() == 8; }
    void onCollisionExit2D(const Collision2D& c) override { contacts -= c.otherNode->layer() == 8; }
    void update() override {
        if (contacts > 0) getComponent<Rigidbody2D>()->setVelocity(push);
    }
};

TEST_F(PhysicsContactTest, BodyPushedEveryFrameRidesTheBeltSmoothly) {
    // The belt spans x from -10 to 10 with its top at 0. The item starts 0.1 above it and travels
    // less than 3 units, so it cannot run off the end.
    Node* belt = makeFloor(8, {20, 0.2f});
    Node* item = makeBox({-5, 0.6f});
    item->getComponent<Rigidbody2D>()->setFreezeRotation(true);
    item->getComponent<BoxCollider2D>()->setFriction(0); // the belt's push alone decides the speed
    auto* rider = item->addComponent<BeltRider>();
    // Time to drop and settle. The rider pushes only while in contact, so the distance is measured
    // from after the landing.
    seconds(0.5);
    ASSERT_EQ(rider->contacts, 1);
    const float x0 = item->position().x;
    float lastX = x0;
    for (int frame = 0; frame < 120; ++frame) {
        rt.frame(Runtime::kHeadlessFrame);
        // Equal positions are allowed because physics steps less often than frames run, so some
        // frames move nothing.
        EXPECT_GE(item->position().x, lastX) << "never slides back";
        EXPECT_NEAR(item->position().y, kRestY, kRestTolerance) << "stays on the surface";
        lastX = item->position().x;
    }
    EXPECT_NEAR(item->position().x - x0, 2.0f, 0.01f) << "two seconds at one unit per second";
    EXPECT_EQ(recorder(belt).events, (Events{"enter:box"})) << "no flicker of exits while riding";
}

} // namespace
} // namespace physics_test
