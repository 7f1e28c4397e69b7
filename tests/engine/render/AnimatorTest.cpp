/*
 * Checks how Animator moves through its clips, poses the node and sends clip events to the
 * components beside it. The clips come from slide, which writes the clip's time into the node's x,
 * so a position reads directly as a time. Two EventLog components record the events they hear, and
 * step runs one frame of a chosen length to cross event times on purpose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class EventLog : public Component {
public:
    std::vector<std::string> heard;
    // Runs after the event is recorded, so a test can act from inside the delivery, for example by
    // playing another state.
    std::function<void(std::string_view)> then;
    void onAnimationEvent(std::string_view name) override {
        heard.emplace_back(name);
        if (then) then(name);
    }
};

// Lets go of what it shows when switched off, as the game's effects do.
class Effect : public Component {
public:
    static inline int heard = 0; // outlives effects freed at the end of a frame
    // Writes through a pointer that onDisable empties, so this component depends on the animator
    // sending it nothing once it is switched off.
    void onAnimationEvent(std::string_view name) override {
        *shown_ = name;
        ++heard;
    }

protected:
    void onDisable() override { shown_.reset(); }

private:
    std::unique_ptr<std::string> shown_ = std::make_unique<std::string>();
};

AnimationClip slide(std::string name, float length, bool loop) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.sample = [](Node& n, float t) { n.setLocalPosition({t, 0, 0}); };
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        anim->addClip(slide("idle", 1, true)).addEvent(0.5f, "half");
        AnimationClip& make = anim->addClip(slide("make", 0.5f, false));
        make.addEvent(0.05f, "addAutoEvent");
        // Placed exactly on the end of the clip, where it must still fire as the clip stops.
        make.addEvent(0.5f, "anifinishEvent");
    }
    void step(float seconds) { rt.frame(seconds); }
    // Declared before the node and its components, which are created in this runtime. The
    // constructor body runs after all of these members are ready, so it can use anim.
    Runtime rt;
    Node* n = Node::create("machine");
    Animator* anim = n->addComponent<Animator>();
    EventLog* log = n->addComponent<EventLog>();
    EventLog* other = n->addComponent<EventLog>();
};

TEST_F(AnimatorTest, LoopingStatePosesTheNodeAndRepeatsItsEvents) {
    anim->play("idle");
    EXPECT_EQ(anim->currentStateName(), "idle");
    step(0.25f);
    EXPECT_FLOAT_EQ(n->localPosition().x, 0.25f);
    EXPECT_TRUE(log->heard.empty());
    step(0.5f);
    EXPECT_EQ(log->heard, std::vector<std::string>{"half"});
    EXPECT_EQ(other->heard, std::vector<std::string>{"half"}) << "every component of the node hears it";
    // Time goes from 0.75 to 2.75 and passes 1.5 and 2.5, which adds two events to the first. The
    // pose wraps to 0.75, while normalizedTime keeps the whole passes.
    step(2);
    EXPECT_EQ(log->heard.size(), 3u) << "one event per pass, even in one long step";
    EXPECT_NEAR(n->localPosition().x, 0.75f, 1e-5f);
    EXPECT_NEAR(anim->normalizedTime(), 2.75f, 1e-5f);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimatorTest, OneShotStateEndsOnItsLastFrameAndFiresEachEventOnce) {
    anim->play("make");
    step(0.1f);
    EXPECT_EQ(log->heard, std::vector<std::string>{"addAutoEvent"});
    // The step would reach 1.1 but stops at the clip's length of 0.5, which fires the event there
    // and holds the last pose.
    step(1);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"addAutoEvent", "anifinishEvent"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
    EXPECT_FLOAT_EQ(n->localPosition().x, 0.5f);
    step(1);
    EXPECT_EQ(log->heard.size(), 2u);
    anim->play("make"); // restarting plays it again from the beginning
    step(1);
    EXPECT_EQ(log->heard.size(), 4u);
}

TEST_F(AnimatorTest, EventHandlersMayPlayAnotherState) {
    log->then = [this](std::string_view e) {
        if (e == "anifinishEvent") anim->play("idle");
    };
    anim->play("make");
    // Runs 0.1 past the end of the clip, where the handler starts idle. That rest is not carried
    // into the new state, and the old clip must not pose the node afterwards.
    step(0.6f);
    EXPECT_EQ(anim->currentStateName(), "idle");
    EXPECT_FLOAT_EQ(n->localPosition().x, 0) << "the new state starts at its beginning";
}

TEST_F(AnimatorTest, SpeedStartPointAndUnknownStates) {
    anim->play("idle", 0.5f);
    // Holds before any step, so play itself poses the node at the start point.
    EXPECT_FLOAT_EQ(n->localPosition().x, 0.5f);
    step(0.1f);
    EXPECT_EQ(log->heard, std::vector<std::string>{"half"}) << "an event at the start point fires";
    anim->setSpeed(-1);
    // Goes back from 0.6 to 0.4 and so crosses 0.5 a second time.
    step(0.2f);
    EXPECT_NEAR(n->localPosition().x, 0.4f, 1e-5f);
    EXPECT_EQ(log->heard.size(), 2u) << "playing backwards passes the event again";
    anim->play("nope");
    EXPECT_EQ(anim->currentStateName(), "idle") << "an unknown state changes nothing";
    EXPECT_FALSE(anim->hasState("nope"));
}

TEST_F(AnimatorTest, EventsSkipDisabledComponentsAndOnesBeingDestroyed) {
    const std::pair<const char*, void (*)(Effect&)> cases[] = {
        {"disabled", [](Effect& e) { e.setEnabled(false); }},
        {"being destroyed", [](Effect& e) { e.destroy(); }},
    };
    for (const auto& [what, prepare] : cases) {
        SCOPED_TRACE(what);
        auto* effect = n->addComponent<Effect>();
        Effect::heard = 0;
        anim->play("idle");
        // Stops short of the event at 0.5, so the component is switched off or marked for
        // destruction before the next step crosses it.
        step(0.25f);
        // Drops what earlier passes left in the log, so that the comparison below sees one event.
        log->heard.clear();
        prepare(*effect);
        step(0.5f);
        EXPECT_EQ(log->heard, std::vector<std::string>{"half"}) << "the others still hear it";
        EXPECT_EQ(Effect::heard, 0);
    }
}

} // namespace
