/*
 * Checks the order in which the engine calls a component's lifecycle steps, and how destruction,
 * reparenting and scene loads fit into it. A Probe appends "tag:step" to the vector behind
 * journal, so the steps of several probes land in one list that shows their relative order. The
 * fixture points journal at its own log, while the shutdown test sets it by hand because its
 * Runtime must end inside the test body. Time moves only through frame and frames, so a test knows
 * exactly which steps are due between two checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Must point at a live vector whenever a Probe can take a step, because note dereferences it
// unchecked.
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    std::function<void(Probe&)> onUpdate;
    std::function<void(std::string_view step)> afterStep; // runs after each logged step

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    // The entry is pushed before afterStep runs, so steps that the hook itself causes appear after
    // the one that triggered them.
    void note(const char* what) {
        journal->push_back(tag_ + ":" + what);
        if (afterStep) afterStep(what);
    }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The body runs after log and rt are built, which is early enough: no Probe exists until a
    // test adds one.
    LifecycleTest() { journal = &log; }
    std::vector<std::string> log; // outlives rt, whose teardown still reports
    Runtime rt;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, RunsEveryStepInOrderOnAnActiveNode) {
    Node* n = Node::create("n");
    n->addComponent<Probe>("a");
    EXPECT_EQ(log, (Log{"a:awake", "a:onEnable"})) << "awake and onEnable run at creation";
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    // Only requests the destruction: the third frame still gives the node its update and
    // lateUpdate, then ends with onDisable and onDestroy. That is why the final log holds three
    // update pairs.
    n->destroy();
    EXPECT_NE(n->find(""), nullptr) << "destruction waits for the end of the frame";
    rt.frame(1.0 / 60);
    EXPECT_EQ(log, (Log{"a:awake", "a:onEnable", "a:start", "a:update", "a:lateUpdate", "a:update",
                        "a:lateUpdate", "a:update", "a:lateUpdate", "a:onDisable", "a:onDestroy"}));
}

TEST_F(LifecycleTest, InactiveNodeWaitsForActivationBeforeAnything) {
    Node* parent = Node::create("parent");
    // Done before the child exists, so the child has never been active when its component is
    // added.
    parent->setActive(false);
    Node* child = Node::create("child", parent);
    child->addComponent<Probe>("c");
    rt.frames(3);
    EXPECT_TRUE(log.empty()) << "a component under an inactive parent neither wakes nor starts";
    parent->setActive(true);
    EXPECT_EQ(log, (Log{"c:awake", "c:onEnable"}));
    rt.frame(1.0 / 60);
    // No frame runs between these two calls and the check, so onDisable and onEnable must come
    // from setActive itself.
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(log, (Log{"c:awake", "c:onEnable", "c:start", "c:update", "c:lateUpdate", "c:onDisable",
                        "c:onEnable"}))
        << "awake and start run once; enable and disable on every change";
}

TEST_F(LifecycleTest, DeactivatedBeforeFirstFrameNeverStartsUntilActivated) {
    Node* n = Node::create("n");
    n->addComponent<Probe>("a");
    n->setActive(false);
    rt.frames(2);
    EXPECT_EQ(log, (Log{"a:awake", "a:onEnable", "a:onDisable"}));
    n->setActive(true);
    rt.frame(1.0 / 60);
    EXPECT_EQ(log.back(), "a:lateUpdate");
    // Entries 0 to 2 are the ones checked above and entry 3 is the second onEnable, so start comes
    // at 4, once the node is active again.
    EXPECT_EQ(log[4], "a:start");
}

TEST_F(LifecycleTest, DestroyDuringUpdateFinishesTheFrameThenTearsDown) {
    Node* a = Node::create("a");
    Node* b = Node::create("b");
    // The frame below frees b, so the raw pointer can't be used to ask whether the node is still
    // there.
    Ref<Node> bRef(b);
    auto* pa = a->addComponent<Probe>("a");
    b->addComponent<Probe>("b");
    // a updates before b, so b is marked for destruction before its own update. It must still get
    // update and lateUpdate in that frame.
    pa->onUpdate = [&](Probe&) { b->destroy(); };
    log.clear();
    rt.frame(1.0 / 60);
    EXPECT_EQ(log, (Log{"a:start", "b:start", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate",
                        "b:onDisable", "b:onDestroy"}));
    EXPECT_FALSE(bRef) << "a handle to a destroyed node reads as null";
    EXPECT_EQ(rt.scenes().activeScene().find("b"), nullptr);
}

TEST_F(LifecycleTest, FindsByPathAndKeepsSiblingOrder) {
    Node* root = Node::create("Canvas");
    Node* panel = Node::create("PanelInfo", root);
    Node* button = Node::create("CollectButton", panel);
    Node* other = Node::create("Other", root);
    EXPECT_EQ(root->find("PanelInfo/CollectButton"), button);
    EXPECT_EQ(rt.scenes().activeScene().find("Canvas/PanelInfo/CollectButton"), button);
    EXPECT_EQ(root->find("PanelInfo/Missing"), nullptr);
    // Before this call panel is at index 0 and other at 1; moving other to the front pushes panel
    // to 1.
    other->setAsFirstSibling();
    EXPECT_EQ(root->child(0), other);
    EXPECT_EQ(panel->siblingIndex(), 1);
    EXPECT_EQ(button->path(), "Canvas/PanelInfo/CollectButton");
}

TEST_F(LifecycleTest, WorldTransformsComposeAndReparentKeepsPlacement) {
    Node* parent = Node::create("p");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2, 1});
    Node* child = Node::create("c", parent);
    child->setLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2), and shifts by (10, 0) to (10, 2).
    EXPECT_NEAR(child->position().x, 10, 1e-5);
    EXPECT_NEAR(child->position().y, 2, 1e-5);
    EXPECT_NEAR(child->rotation(), 90, 1e-5);
    // The same steps undone in reverse: (10, 2) less (10, 0) is (0, 2), turned back it is (2, 0),
    // halved it is (1, 0).
    const Vec2 back = parent->inverseTransformPoint(child->position().xy());
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);

    // With true the world placement is kept, so as a root the child takes over the parent's scale
    // of 2 as its own.
    child->setParent(nullptr, true);
    EXPECT_NEAR(child->position().x, 10, 1e-5);
    EXPECT_NEAR(child->position().y, 2, 1e-5);
    EXPECT_NEAR(child->lossyScale().x, 2, 1e-5);
    child->setParent(parent, false);
    EXPECT_NEAR(child->localPosition().x, 10, 1e-5) << "without world stays the local values are kept";
}

TEST_F(LifecycleTest, SurvivorsOutliveASceneSwitch) {
    rt.scenes().registerScene("one", [](Scene&) { Node::create("plain")->addComponent<Probe>("plain"); });
    rt.scenes().registerScene("two", [](Scene&) { Node::create("fresh"); });
    rt.scenes().loadScene("one");
    // Created after the load, so it starts out beside "plain" in scene "one" and would go with it
    // but for dontDestroyOnLoad.
    Node* keep = Node::create("keep");
    keep->addComponent<Probe>("keep");
    keep->dontDestroyOnLoad();
    log.clear();
    rt.scenes().loadScene("two");
    // The switch happens inside loadScene, with no frame needed. "keep" adds no entry, so it is
    // not even disabled on the way.
    EXPECT_EQ(log, (Log{"plain:onDisable", "plain:onDestroy"}));
    EXPECT_NE(rt.scenes().find("keep"), nullptr);
    EXPECT_NE(rt.scenes().find("fresh"), nullptr);
    EXPECT_EQ(rt.scenes().find("plain"), nullptr);
}

// A node moved to the top in onDisable and one made in onDestroy while the
// scene unloads are torn down with it; freeing them alive left their
// components in the frame's lists.
TEST_F(LifecycleTest, NodesAppearingDuringAnUnloadAreTornDownWithIt) {
    rt.scenes().registerScene("one", [](Scene&) {
        Node* holder = Node::create("holder");
        Node* child = Node::create("child", holder);
        child->addComponent<Probe>("child");
        // The lambda holds child as a raw pointer, which works because holder is torn down first,
        // while child is still alive.
        holder->addComponent<Probe>("holder")->afterStep = [child](std::string_view step) {
            if (step == "onDisable") child->setParent(nullptr);
            if (step == "onDestroy") Node::create("late")->addComponent<Probe>("late");
        };
    });
    rt.scenes().registerScene("two", [](Scene&) {});
    rt.scenes().loadScene("one");
    rt.frames(2);
    log.clear();
    rt.scenes().loadScene("two");
    rt.frames(2);
    // The late node wakes at once, since the hook creates it in a scene that is still unloading,
    // but never starts because no frame passes before its teardown. The two extra frames would add
    // entries if a component had stayed in the frame's lists.
    EXPECT_EQ(log, (Log{"holder:onDisable", "holder:onDestroy", "late:awake", "late:onEnable", "child:onDisable",
                        "child:onDestroy", "late:onDisable", "late:onDestroy"}));
    EXPECT_EQ(rt.scenes().find("late"), nullptr);
}

// Shutting down: a survivor's onDestroy that creates a node in the active
// scene must not leave it for after the runtime is gone.
TEST(LifecycleShutdown, NodesMadeWhileTheRuntimeClosesAreTornDownBeforeItEnds) {
    // Declared outside the inner block so that it outlives rt, whose destructor still makes the
    // probes report.
    std::vector<std::string> steps;
    journal = &steps;
    {
        Runtime rt;
        Node* keep = Node::create("keep");
        keep->dontDestroyOnLoad();
        keep->addComponent<Probe>("keep")->afterStep = [](std::string_view step) {
            if (step == "onDestroy") Node::create("late")->addComponent<Probe>("late");
        };
        rt.frames(1);
    }
    // steps is about to go out of scope, and the global pointer must not be left aimed at it.
    journal = nullptr;
    EXPECT_EQ(steps.back(), "late:onDestroy");
}

TEST_F(LifecycleTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    rt.scenes().registerScene("next", [](Scene&) { Node::create("arrived"); });
    rt.scenes().setBackgroundLoadFrames(4);
    auto op = rt.scenes().loadSceneAsync("next");
    op->allowSceneActivation = false;
    // More frames than the four the load is set to take, so only the withheld permission can be
    // holding it back.
    rt.frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(rt.scenes().find("arrived"), nullptr);
    op->allowSceneActivation = true;
    rt.frame(1.0 / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(rt.scenes().find("arrived"), nullptr);
}

} // namespace
