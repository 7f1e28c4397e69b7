/*
 * Checks how box, circle and polygon colliders turn points, size, offset, node scale and layer
 * into shapes that queries can hit. The tests build nodes in the fixture's runtime and then ask
 * overlapPoint or raycast about spots just inside and just outside an expected edge. LogCapture
 * gathers the messages that bad input gives. Most changes are queried at once; frames run where a
 * scale change, a destroy or a landing has to take effect first.
 */
#include "PhysicsFixture.h"

#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/storage/TempDataDir.h"

namespace physics_test {
namespace {

using testsupport::LogCapture;

class PhysicsColliderTest : public PhysicsFixture {
protected:
    // The points are set before this returns, so a LogCapture must already be open at the call to
    // hear any complaint about them. The node stays at the origin, so the points are world
    // positions too.
    Collider2D* polygon(std::vector<Vec2> points) {
        Node* n = Node::create("poly");
        auto* c = n->addComponent<PolygonCollider2D>();
        c->setPoints(std::move(points));
        return c;
    }
};

TEST_F(PhysicsColliderTest, BadPolygonsLogAndFallBackToAUnitBox) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"two points", {{0, 0}, {1, 0}}, "fewer than 3 points"},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "collinear"},
        {"repeated point", {{1, 1}, {1, 1}, {1, 1}}, "collinear"},
        {"nine corners",
         {{1, 0}, {0.77f, 0.64f}, {0.17f, 0.98f}, {-0.5f, 0.87f}, {-0.94f, 0.34f}, {-0.94f, -0.34f},
          {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}},
         "more than 8 corners"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case and before the collider is made, so a message from an earlier
        // case cannot satisfy this one.
        LogCapture log;
        Collider2D* collider = polygon(c.points);
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines.empty() ? "nothing logged" : log.lines.front().text);
        EXPECT_TRUE(log.contains("1 x 1 box"));
        // The fallback reaches 0.5 from its centre on both axes. This point near a corner is about
        // 0.64 away, so it also tells a box from a circle of radius 0.5.
        EXPECT_TRUE(collider->overlapPoint({0.45f, -0.45f})) << "the fallback box is there";
        EXPECT_FALSE(collider->overlapPoint({0.55f, 0}));
        collider->node().destroy();
        // Lets the destroy finish before the next case puts its collider at the same place.
        rt.frames(1);
    }
}

TEST_F(PhysicsColliderTest, PolygonShapes) {
    {
        LogCapture log;
        Collider2D* triangle = polygon({{0, 0}, {2, 0}, {0, 2}});
        EXPECT_TRUE(log.lines.empty()) << "a good polygon logs nothing";
        EXPECT_TRUE(triangle->overlapPoint({0.5f, 0.5f}));
        // The long edge is the line x + y = 2: the point before sums to 1 and is inside, this one
        // sums to 3 and is outside, though still within the triangle's bounding square.
        EXPECT_FALSE(triangle->overlapPoint({1.5f, 1.5f}));
        triangle->node().destroy();
    }
    {
        LogCapture log;
        // An arrowhead: the notch at (0, 0.5) is filled by the hull.
        Collider2D* arrow = polygon({{-1, 0}, {0, 0.5f}, {1, 0}, {0, 2}});
        EXPECT_TRUE(log.contains("not convex"));
        EXPECT_TRUE(arrow->overlapPoint({0, 0.2f}));
        arrow->node().destroy();
    }
    rt.frames(1);
    // Clockwise points and the node's scale and offset all apply.
    Node* n = Node::create("scaled");
    n->setPosition({10, 0});
    n->setLocalScale({2, 1, 1});
    auto* c = n->addComponent<PolygonCollider2D>();
    c->setOffset({1, 0});
    c->setPoints({{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}});
    // The offset of 1 doubles to 2, so the centre is at x = 12 and the shape spans 11 to 13. With
    // an unscaled offset it would span 10 to 12 and both checks would fail.
    EXPECT_TRUE(c->overlapPoint({12.9f, 0}));
    EXPECT_FALSE(c->overlapPoint({10.9f, 0}));
}

TEST_F(PhysicsColliderTest, ScaleAndShapeChangesRebuildTheShape) {
    Node* n = Node::create("box");
    auto* box = n->addComponent<BoxCollider2D>();
    box->setSize({1, 2});
    EXPECT_TRUE(box->overlapPoint({0, 0.9f}));
    EXPECT_FALSE(box->overlapPoint({0.6f, 0}));
    n->setLocalScale({2, 1, 1});
    rt.frames(1);
    EXPECT_TRUE(box->overlapPoint({0.9f, 0})) << "scale changed after creation still applies";
    box->setOffset({1, 0});
    // No frame runs after setOffset, so the change must show at once. The centre is now at x = 2
    // with a half width of 1, which puts the right edge at 3.
    EXPECT_TRUE(box->overlapPoint({2.9f, 0})) << "the offset is scaled too";

    auto* circle = Node::create("circle")->addComponent<CircleCollider2D>();
    circle->setRadius(1);
    EXPECT_TRUE(circle->overlapPoint({0.7f, 0.7f}));
    // (0.8, 0.8) is about 1.13 from the centre and (0.7, 0.7) about 0.99, so the pair tells a
    // round shape from its bounding square.
    EXPECT_FALSE(circle->overlapPoint({0.8f, 0.8f}));
}

TEST_F(PhysicsColliderTest, QueriesRespectLayerMasks) {
    Node* floor = makeFloor(8);
    Node* wall = Node::create("wall");
    wall->setLayer(2);
    wall->setPosition({0, 5});
    wall->addComponent<BoxCollider2D>();

    // The wall's default 1 x 1 box is centred on y = 5, so its top is at 5.5, 4.5 below the ray's
    // start. The floor lies on the same line, which makes this a check for the nearest hit.
    RaycastHit2D hit = physics.raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->node(), wall);
    EXPECT_NEAR(hit.point.y, 5.5f, 0.02f);
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);

    // The direction need not have unit length; the reach is a separate argument.
    hit = physics.raycast({0, 10}, {0, -3}, 20, PhysicsWorld::layerBit(8));
    ASSERT_TRUE(hit) << "the mask skips the wall";
    EXPECT_EQ(&hit.collider->node(), floor);
    EXPECT_NEAR(hit.point.y, 0, 0.02f);
    EXPECT_FALSE(physics.raycast({0, 10}, {0, -1}, 3)) << "too short to reach";
    EXPECT_FALSE(physics.raycast({0, 10}, {0, 0}, 30)) << "no direction, no hit";

    EXPECT_EQ(&physics.overlapPoint({0, -0.5f})->node(), floor);
    EXPECT_EQ(physics.overlapPoint({0, -0.5f}, PhysicsWorld::layerBit(2)), nullptr);
    EXPECT_EQ(physics.overlapPoint({4, 4}), nullptr);

    Node* box = makeBox({0, 1}, 0);
    // The box needs time to fall half a unit, since touching is a result of stepping and not of
    // placement.
    seconds(1);
    auto* collider = box->getComponent<BoxCollider2D>();
    EXPECT_TRUE(collider->isTouchingLayers(PhysicsWorld::layerBit(8)));
    EXPECT_FALSE(collider->isTouchingLayers(PhysicsWorld::layerBit(2)));
}

TEST_F(PhysicsColliderTest, OutOfRangeLayersWarnAndFallBack) {
    LogCapture log;
    // 32 is the first value past the end of the range.
    physics.setLayerCollision(0, 32, false);
    EXPECT_TRUE(log.contains("layers run from 0 to 31"));
    EXPECT_FALSE(physics.layersCollide(-1, 0));
    Node* odd = Node::create("odd");
    odd->setLayer(40);
    auto* c = odd->addComponent<BoxCollider2D>();
    EXPECT_TRUE(log.contains("outside 0..31"));
    EXPECT_EQ(c->layer(), 0);
    // Counted after the first warning, so that the ten frames can only add repeats.
    const auto logged = log.lines.size();
    rt.frames(10);
    EXPECT_EQ(log.lines.size(), logged) << "reported once, not on every step";
}

} // namespace
} // namespace physics_test
