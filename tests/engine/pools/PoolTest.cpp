/*
 * Follows pooled nodes through spawn, despawn and reuse, and through the ways they can vanish
 * behind the pool's back. SetUp registers one pool whose factory counts the nodes it makes, so
 * made tells a reused instance from a new one. Item counts its lifecycle calls to show when an
 * instance really wakes. The tests read these counters beside the pool's own active and parked
 * counts.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/resources/PoolManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Counts its lifecycle calls, to show what a pooled instance goes through.
class Item : public Component {
public:
    // Static, so the totals cover every instance and outlive them. They also outlive a test, which
    // is why SetUp resets them.
    static inline int awakes = 0, enables = 0, disables = 0;

protected:
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

class PoolTest : public ::testing::Test {
protected:
    // Must stay the first member: pools is taken from it and belt is created in it, and members
    // are initialised in the order they are declared.
    Runtime rt;
    PoolManager& pools = rt.pools();
    Node* belt = Node::create("belt");
    int made = 0;

    void SetUp() override {
        Item::awakes = Item::enables = Item::disables = 0;
        ASSERT_TRUE(pools.createPool("beltScroll", [this](Node* parent) {
            Node* n = Node::create("buff1", parent);
            // A placement of its own, so that tests can tell an untouched new instance from one
            // that was given a position.
            n->setLocalPosition({0.5f, 0, 0});
            n->addComponent<Item>();
            ++made;
            return n;
        }));
    }
};

TEST_F(PoolTest, DespawnedInstancesAreReusedInPlace) {
    Node* first = pools.spawn("beltScroll", belt, Vec3{1, 2, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), belt);
    EXPECT_EQ(first->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(pools.activeCount("beltScroll"), 1);

    EXPECT_TRUE(pools.despawn(first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_NE(first->parent(), belt);
    EXPECT_EQ(pools.activeCount("beltScroll"), 0);
    EXPECT_EQ(pools.parkedCount("beltScroll"), 1);
    // True means that the node belongs to a pool, not that it was active. The parked count below
    // shows it was not stored twice.
    EXPECT_TRUE(pools.despawn(first)) << "despawning twice is harmless";
    EXPECT_EQ(pools.parkedCount("beltScroll"), 1);

    Node* again = pools.spawn("beltScroll");
    EXPECT_EQ(again, first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(again->parent(), nullptr) << "no parent: a root of the scene";
    EXPECT_EQ(again->localPosition(), (Vec3{1, 2, 0})) << "keeps its local placement when none is given";
    EXPECT_TRUE(again->activeInHierarchy());
    // One instance was spawned, despawned and spawned again: it woke once, was enabled twice and
    // disabled once.
    EXPECT_EQ(Item::awakes, 1);
    EXPECT_EQ(Item::enables, 2);
    EXPECT_EQ(Item::disables, 1);

    // The only instance made so far is out, so nothing is parked and the factory has to run again.
    Node* second = pools.spawn("beltScroll", belt);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->localPosition(), (Vec3{0.5f, 0, 0})) << "a fresh instance keeps the template's placement";
    EXPECT_EQ(pools.activeCount("beltScroll"), 2);
}

TEST_F(PoolTest, PrewarmedInstancesSleepUntilSpawned) {
    EXPECT_EQ(pools.prewarm("beltScroll", 3), 3);
    // The number is a target for the parked instances, not an amount to add: three are waiting, so
    // asking for two makes none.
    EXPECT_EQ(pools.prewarm("beltScroll", 2), 0);
    EXPECT_EQ(pools.parkedCount("beltScroll"), 3);
    EXPECT_EQ(Item::awakes, 0) << "parked under an inactive holder";
    rt.frames(1);
    pools.spawn("beltScroll", belt);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(Item::awakes, 1);
    EXPECT_EQ(pools.parkedCount("beltScroll"), 2);
}

TEST_F(PoolTest, InstancesDestroyedElsewhereDropOutOfThePool) {
    Node* out = pools.spawn("beltScroll", belt);
    Node* parked = pools.spawn("beltScroll", belt);
    // One instance is active and one parked when both are destroyed, so both counts are put to the
    // test.
    pools.despawn(parked);
    out->destroy();
    parked->destroy();
    rt.frames(1);
    EXPECT_EQ(pools.activeCount("beltScroll"), 0);
    EXPECT_EQ(pools.parkedCount("beltScroll"), 0);
    Node* fresh = pools.spawn("beltScroll", belt);
    ASSERT_NE(fresh, nullptr);
    // Two were made before and are gone, so the third had to be new; handing out a parked node
    // that was destroyed would leave this at 2.
    EXPECT_EQ(made, 3);
    // The parent going takes its spawned children with it.
    belt->destroy();
    rt.frames(1);
    EXPECT_EQ(pools.activeCount("beltScroll"), 0);
}

TEST_F(PoolTest, PoolsOfAnUnloadedSceneAreForgotten) {
    rt.scenes().registerScene("Game", [](Scene&) {});
    Node* out = pools.spawn("beltScroll", belt);
    ASSERT_NE(out, nullptr);
    rt.scenes().loadScene("Game");
    // Checked without running a frame, so the pool must be gone by the time loadScene returns.
    EXPECT_FALSE(pools.hasPool("beltScroll"));
    EXPECT_EQ(pools.spawn("beltScroll"), nullptr);
    EXPECT_EQ(pools.activeCount("beltScroll"), 0);
    // The name is free again in the new scene.
    EXPECT_TRUE(pools.createPool("beltScroll", [](Node* parent) { return Node::create("gift", parent); }));
    Node* gift = pools.spawn("beltScroll");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->scene(), &rt.scenes().activeScene());
}

TEST_F(PoolTest, BadRequestsAreLoggedAndHarmless) {
    EXPECT_FALSE(pools.createPool("beltScroll", [](Node* p) { return Node::create("x", p); })) << "name taken";
    EXPECT_FALSE(pools.createPool("empty", nullptr));
    // A factory that yields nothing is accepted here, since the pool finds out only when it calls
    // it. Spawn then gives null and prewarm reports 0 made.
    EXPECT_TRUE(pools.createPool("broken", [](Node*) { return nullptr; }));
    EXPECT_EQ(pools.spawn("broken"), nullptr);
    EXPECT_EQ(pools.prewarm("broken", 2), 0);
    EXPECT_EQ(pools.spawn("UI"), nullptr);
    Node* stray = Node::create("stray");
    EXPECT_FALSE(pools.despawn(stray));
    // A node from no pool is refused but still switched off, so the caller's wish to have it out
    // of sight is met.
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_FALSE(pools.despawn(nullptr));
}

} // namespace
