/*
 * Exercises building prefabs by path and finding sprites, atlases and audio clips by name. A
 * prefab is a registered function that builds a node tree under the node it is given; instantiate
 * runs it, settles its placement and wakes its components once the tree is complete. The fixture's
 * parent is moved and scaled so that keeping the local placement and keeping the world placement
 * give different numbers. Failed lookups return null or an empty list and log a message instead of
 * throwing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/storage/TempDataDir.h"

using namespace engine;
using testsupport::LogCapture;

namespace {

// Counts awake calls, to show the copy is built in place and woken once.
struct Marker : Component {
    int awakes = 0;
    void awake() override { ++awakes; }
};

class ResourcesTest : public ::testing::Test {
protected:
    // Members are built in this order: the runtime has to exist before its resources are taken and
    // a node is created.
    Runtime rt;
    Resources& res = rt.resources();
    Node* parent = Node::create("parent");

    void SetUp() override {
        parent->setPosition({10, 20, 0});
        parent->setLocalScale({2, 2, 1});
        res.registerPrefab("Prefabs/UI/setUI", [](Node* under) {
            Node* root = Node::create("setUI", under);
            root->setLocalPosition({1, 2, 0});
            root->setLocalScale({4, 4, 1});
            root->addComponent<Marker>();
            Node::create("closeBtn", root);
            return root;
        });
    }
};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(ResourcesTest, InstantiateKeepsTheTemplatesLocalPlacement) {
    ASSERT_TRUE(res.hasPrefab("Prefabs/UI/setUI"));
    Node* copy = res.instantiate("Prefabs/UI/setUI", parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_NE(copy->find("closeBtn"), nullptr);
    EXPECT_EQ(copy->localPosition(), Vec3(1, 2, 0));
    // The parent scales the template's offset: 10 + 2 * 1 = 12 and 20 + 2 * 2 = 24.
    expectNear(copy->position(), {12, 24, 0});
    EXPECT_EQ(copy->getComponent<Marker>()->awakes, 1);

    Node* second = res.instantiate("Prefabs/UI/setUI", parent);
    EXPECT_NE(second, copy) << "every call builds a fresh copy";
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST_F(ResourcesTest, InstantiateWithWorldPositionStaysKeepsTheTemplatesWorldPlacement) {
    Node* copy = res.instantiate("Prefabs/UI/setUI", parent, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    expectNear(copy->position(), {1, 2, 0});
    EXPECT_NEAR(copy->lossyScale().x, 4, 1e-4f);
    // Staying at (1, 2) in the world means undoing the parent's position and scale: (1 - 10) / 2 =
    // -4.5 and (2 - 20) / 2 = -9.
    expectNear(copy->localPosition(), {-4.5f, -9, 0});
    EXPECT_EQ(copy->getComponent<Marker>()->awakes, 1);
}

TEST_F(ResourcesTest, InstantiateWithoutParentMakesASceneRoot) {
    Node* copy = res.instantiate("Prefabs/UI/setUI");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    // Without a parent the copy sits at the top of the active scene, where a path starting with
    // its own name finds it.
    EXPECT_EQ(rt.scenes().activeScene().find("setUI/closeBtn"), copy->find("closeBtn"));
}

TEST_F(ResourcesTest, MissingOrFailingPrefabsGiveNull) {
    // The return type is spelled out because a lambda that only throws would return void, and one
    // returning nullptr would not return a Node*.
    res.registerPrefab("Prefabs/broken", [](Node*) -> Node* { throw std::runtime_error("no art"); });
    res.registerPrefab("Prefabs/empty", [](Node*) -> Node* { return nullptr; });
    LogCapture log(Log::Level::Error);
    EXPECT_FALSE(res.hasPrefab("Prefabs/UI/nothing"));
    EXPECT_EQ(res.instantiate("Prefabs/UI/nothing", parent), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Error, "no prefab at 'Prefabs/UI/nothing'"));
    EXPECT_EQ(res.instantiate("Prefabs/broken", parent), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Error, "no art"));
    EXPECT_EQ(res.instantiate("Prefabs/empty", parent), nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
}

// What a panel's awake and onEnable find of its own prefab.
struct Panel : Component {
    // Static because the panels are made inside a builder, out of the test's reach. It outlives
    // every runtime, so it is cleared before each use.
    static inline std::vector<std::string> seen;
    void awake() override { look("awake"); }
    void onEnable() override { look("onEnable"); }
    void look(const std::string& when) {
        // Dereferenced on purpose: a panel woken too early reads a missing part.
        seen.push_back(when + ":" + node().find("closeBtn")->name() + "+" +
                       std::to_string(getComponent<Marker>()->awakes));
    }
};

TEST_F(ResourcesTest, APrefabWakesOnlyOnceItsWholeTreeExists) {
    Panel::seen.clear();
    res.registerPrefab("Prefabs/UI/panel", [](Node* under) {
        Node* root = Node::create("panel", under);
        root->addComponent<Panel>();
        root->addComponent<Marker>();
        Node::create("closeBtn", root)->addComponent<Marker>();
        return root;
    });
    Node* copy = res.instantiate("Prefabs/UI/panel", parent);
    ASSERT_NE(copy, nullptr);
    // The count is 0 in both entries because the panel gets its awake and its onEnable before the
    // Marker beside it gets awake.
    EXPECT_EQ(Panel::seen, (std::vector<std::string>{"awake:closeBtn+0", "onEnable:closeBtn+0"}))
        << "its child and its sibling component exist (not yet awake: the panel comes first)";
    EXPECT_EQ(copy->find("closeBtn")->getComponent<Marker>()->awakes, 1);

    // A builder that fails half way wakes nothing it made.
    res.registerPrefab("Prefabs/half", [](Node* under) -> Node* {
        // Were this panel woken, look() would dereference the closeBtn it does not have.
        Node::create("half", under)->addComponent<Panel>();
        throw std::runtime_error("no art");
    });
    LogCapture log(Log::Level::Error);
    // The panel that was built successfully above left two entries.
    Panel::seen.clear();
    EXPECT_EQ(res.instantiate("Prefabs/half", parent), nullptr);
    EXPECT_TRUE(Panel::seen.empty());
}

// The lookups are compared by pointer, so a name is enough and no texture is set.
std::shared_ptr<Sprite> makeSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

TEST_F(ResourcesTest, SpritesAtlasesAndClipsByName) {
    auto ball = makeSprite("ball");
    res.registerSprite(ball);
    EXPECT_EQ(res.sprite("ball"), ball);

    auto a = makeSprite("emoji_1"), b = makeSprite("emoji_2");
    res.registerAtlas("TexturesOnLoad/emojiTexGroup", {a, b});
    const auto all = res.loadAll("TexturesOnLoad/emojiTexGroup");
    ASSERT_EQ(all.size(), 2u);
    // The sprites come back in the order they were registered in.
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], b);

    auto clip = std::make_shared<AudioClip>();
    clip->name = "buttonClick";
    rt.audio().registerClip(clip);
    EXPECT_EQ(res.audioClip("buttonClick"), clip);

    // Starts after the lookups that succeed, so the lines counted at the end belong to the three
    // misses below.
    LogCapture log(Log::Level::Warning);
    EXPECT_EQ(res.sprite("emoji_1"), nullptr) << "atlas sprites live under their atlas path";
    EXPECT_TRUE(res.loadAll("TexturesOnLoad/none").empty());
    EXPECT_EQ(res.audioClip("thunder"), nullptr);
    EXPECT_EQ(log.lines.size(), 3u) << "each miss is logged";
}

} // namespace
