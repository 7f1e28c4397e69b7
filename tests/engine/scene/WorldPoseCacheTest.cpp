/*
 * Guards the cached world poses of nodes against going stale when something above them changes.
 * Each parameterized test builds the same small trees, reads the poses once to fill the caches,
 * applies one Move, and compares what worldPose returns with composed, which works from local
 * values only. A last test compares positions with those from before a reparent, because a move
 * that lost the placement would still agree with its own local values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// The pose composed from the local values alone, ignoring every cache.
WorldPose composed(const Node& n) {
    // Recurses up to the root, which starts from a default pose, then applies local values on the
    // way down: for leaf that is root, mid, leaf.
    const WorldPose above = n.parent() ? composed(*n.parent()) : WorldPose{};
    return above.child(n.localPosition(), n.localRotation(), n.localScale());
}

// root > mid > leaf > tip, plus a second tree to move things into.
struct Trees {
    // Initializers run in declaration order, so a parent has to be declared above its children. A
    // Runtime must already exist when Trees is built.
    Node* root = Node::create("root");
    Node* mid = Node::create("mid", root);
    Node* leaf = Node::create("leaf", mid);
    Node* tip = Node::create("tip", leaf);
    Node* other = Node::create("other");

    Trees() {
        root->setLocalPosition({1, 2, 0});
        mid->setLocalPosition({3, 0, 1});
        mid->setLocalRotation(30);
        leaf->setLocalPosition({0, 4, 0});
        tip->setLocalPosition({2, 2, 0});
        other->setLocalPosition({-5, 7, 0});
        other->setLocalRotation(-45);
        // Rotation and uneven scale make keeping the local values and keeping the world placement
        // give clearly different results under this node.
        other->setLocalScale({0.5f, 2, 1});
    }
};

struct Move {
    std::string name;
    std::function<void(Trees&)> apply;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes, so it has to stay in Move's namespace.
void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class WorldPoseCacheTest : public ::testing::TestWithParam<Move> {
protected:
    Runtime rt;
};

TEST_P(WorldPoseCacheTest, ReadsAfterAMoveMatchTheLocalValues) {
    Trees t;
    // Every pose read once, so each one is cached before the move.
    for (Node* n : {t.root, t.mid, t.leaf, t.tip, t.other}) n->worldPose();
    GetParam().apply(t);
    // Deepest first: reading an ancestor earlier could refresh its cache and hide a node that
    // fails to notice a stale parent.
    for (Node* n : {t.tip, t.leaf, t.mid, t.root}) {
        const WorldPose want = composed(*n), got = n->worldPose();
        EXPECT_NEAR(got.position.x, want.position.x, 1e-4) << n->name();
        EXPECT_NEAR(got.position.y, want.position.y, 1e-4) << n->name();
        EXPECT_FLOAT_EQ(got.z, want.z) << n->name();
        EXPECT_FLOAT_EQ(got.rotation, want.rotation) << n->name();
        EXPECT_FLOAT_EQ(got.scale.x, want.scale.x) << n->name();
        EXPECT_FLOAT_EQ(got.scale.y, want.scale.y) << n->name();
    }
}

// The Move's name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Moves, WorldPoseCacheTest,
    ::testing::Values(
        Move{"GrandparentMoves", [](Trees& t) { t.root->setLocalPosition({-8, 3, 2}); }},
        Move{"GrandparentRotates", [](Trees& t) { t.root->setLocalRotation(90); }},
        Move{"ParentScales", [](Trees& t) { t.leaf->setLocalScale({3, 0.5f, 1}); }},
        Move{"ParentPlacedInWorld", [](Trees& t) { t.mid->setPosition({10, 10, 0}); }},
        Move{"ParentRotatedInWorld", [](Trees& t) { t.leaf->setRotation(-60); }},
        Move{"MiddleReparentedKeepingLocal", [](Trees& t) { t.mid->setParent(t.other, false); }},
        Move{"MiddleReparentedKeepingWorld", [](Trees& t) { t.mid->setParent(t.other, true); }},
        Move{"LeafBecomesARoot", [](Trees& t) { t.leaf->setParent(nullptr, false); }},
        // The middle pose is read again between two moves: the leaf below stays stale.
        Move{"ParentReadBetweenTwoMoves",
             [](Trees& t) {
                 t.mid->setLocalPosition({0, 0, 0});
                 // Refreshes mid but not leaf or tip. The scale set on root next must mark mid
                 // stale again, although the nodes below it are stale already.
                 t.mid->worldPose();
                 t.root->setLocalScale({2, 2, 1});
             }},
        // A node created under a cached parent, then moved in with its children.
        Move{"SubtreeBuiltElsewhereMovesIn",
             [](Trees& t) {
                 Node* branch = Node::create("branch", t.other);
                 Node* twig = Node::create("twig", branch);
                 twig->setLocalPosition({1, 1, 0});
                 // Caches a pose computed under other, which the reparenting below has to discard
                 // two levels down.
                 twig->worldPose();
                 branch->setParent(t.tip, false);
                 t.root->setLocalRotation(15);
                 // Checked here because twig is not part of Trees, so the loop in the test never
                 // reaches it.
                 const WorldPose want = composed(*twig);
                 EXPECT_NEAR(twig->worldPose().position.x, want.position.x, 1e-4);
                 EXPECT_NEAR(twig->worldPose().position.y, want.position.y, 1e-4);
             }}),
    [](const ::testing::TestParamInfo<Move>& info) { return info.param.name; });

TEST(WorldPoseCache, KeepingTheWorldPlacementOnReparentHoldsForTheWholeSubtree) {
    Runtime rt;
    Trees t;
    const Vec3 before = t.tip->position();
    // Only mid's local values may change to make up for the new parent, for example to 75 degrees
    // to stay at 30 under one at -45. leaf and tip keep theirs, so tip holds its place only if mid
    // was converted correctly.
    t.mid->setParent(t.other, true);
    EXPECT_NEAR(t.tip->position().x, before.x, 1e-4);
    EXPECT_NEAR(t.tip->position().y, before.y, 1e-4);
    EXPECT_NEAR(t.tip->position().z, before.z, 1e-4);
}

} // namespace
