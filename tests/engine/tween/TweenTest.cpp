/*
 * Drives single tweens frame by frame and checks their values, callbacks, loops, handles and
 * lifetime. The manager, reached through the runtime, advances the tweens as frames run; the tests
 * read the result from the fixture's float, a local or a node. At 60 frames a second, a one-second
 * tween takes 60 steps. Many tests stop one frame short of the end and then take the last step, to
 * pin down the exact frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/render/Tinted.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// rt is declared before tweens because the reference is taken from it during construction.
class TweenTest : public ::testing::Test {
protected:
    Runtime rt;
    TweenManager& tweens = rt.tweens();
    float x = 0;

    // Reads and writes the fixture's x with no target, so only completion or a kill ends it. Two
    // of these alive at once write the same x.
    Tween linear(float end, float duration) {
        return tweens.to(nullptr, [this] { return x; }, [this](float v) { x = v; }, end, duration).setEase(Ease::Linear);
    }
    // Inside a const method rt is const; the cast removes that for the call to time().
    std::int64_t frame() const { return const_cast<Runtime&>(rt).time().frameCount(); }
};

// Sixty small time steps must add up to exactly one second: rounding may neither finish the tween
// on frame 59 nor leave it short of 1 on frame 60.
TEST_F(TweenTest, OneSecondLinearTweenLandsExactlyOnItsEndOnFrameSixty) {
    std::int64_t completedAt = -1;
    Tween t = linear(1, 1).onComplete([&] { completedAt = frame(); });
    rt.frames(30);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    rt.frames(29);
    EXPECT_LT(x, 1.0f);
    EXPECT_TRUE(t.isActive());
    rt.frames(1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completedAt, 60);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweens.to(nullptr, [this] { return x; }, [this](float v) { x = v; }, 1, 1);
    rt.frames(30);
    // OutQuad gives 1 - 0.5^2 = 0.75 half way, where a linear tween would give 0.5.
    EXPECT_NEAR(x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, ValueTweenCallsItsSetterEveryStepAndEndsOnTheEndValue) {
    std::vector<float> seen;
    tweens.value(nullptr, 4.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); });
    rt.frames(70);
    // Sixty calls over 70 frames show that the setter is not called with the start value on
    // creation, nor again after the end.
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_LT(seen.front(), 4.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, VectorAndColourValuesInterpolatePerChannel) {
    Vec2 v{0, 10};
    Color c = Color::black();
    tweens.to(nullptr, [&] { return v; }, [&](Vec2 n) { v = n; }, Vec2{4, 0}, 1).setEase(Ease::Linear);
    // Black starts with alpha 1 and the end colour has alpha 0, so the alpha falls to 0.5 while
    // red rises to 0.5.
    tweens.value(nullptr, Color::black(), Color::rgb(0xFFFFFF, 0), 1, [&](Color n) { c = n; }).setEase(Ease::Linear);
    rt.frames(30);
    EXPECT_NEAR(v.x, 2, 1e-4f);
    EXPECT_NEAR(v.y, 5, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    rt.frames(30);
    EXPECT_EQ(v, (Vec2{4, 0}));
    EXPECT_EQ(c, Color::rgb(0xFFFFFF, 0));
}

class Spawner : public Component {
public:
    std::function<void()> onFirstUpdate;

protected:
    void update() override {
        // The callback is taken out of the member before it is called, so later updates find it
        // empty and it runs once.
        if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
    }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    std::vector<std::int64_t> steps;
    auto* spawner = Node::create("spawner")->addComponent<Spawner>();
    spawner->onFirstUpdate = [&] { linear(1, 1).onUpdate([&] { steps.push_back(frame()); }); };
    rt.frames(3);
    // The spawner updates in frame 1, so a 1 in this list would mean that the new tween was
    // stepped in the frame that made it.
    EXPECT_EQ(steps, (std::vector<std::int64_t>{2, 3}));
}

// The shortest tween calls its onUpdate in its first step, long before the six-frame tweens can
// finish. It kills another tween, then everything including itself, while the manager is still
// advancing the tweens. A kill without completing runs no onComplete, so the chain never begins.
TEST_F(TweenTest, TweensMadeAndKilledInsideCallbacksAreSafe) {
    int chained = 0;
    std::function<void()> chain = [&] {
        if (++chained < 5) linear(x + 1, 0.1f).onComplete(chain);
    };
    linear(1, 0.1f).onComplete(chain);
    Tween victim = linear(100, 1);
    linear(1, 0.05f).onUpdate([&] {
        victim.kill();
        tweens.killAll(); // kills this very tween mid-update
    });
    rt.frames(2);
    EXPECT_FALSE(victim.isActive());
    EXPECT_EQ(tweens.count(), 0u) << "killAll took the chain too";
    EXPECT_EQ(chained, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedCompletes;
    };
    // In the second case expectedX is not used, because x is compared with its value just before
    // the kill. onKill is expected once in both cases, whether or not the tween completes first.
    for (const Case c : {Case{true, 10.0f, 1}, Case{false, -1.0f, 0}}) {
        SCOPED_TRACE(c.complete);
        int completes = 0, kills = 0;
        Tween t = linear(10, 1).setId(998).onComplete([&] { ++completes; }).onKill([&] { ++kills; });
        rt.frames(6);
        const float before = x;
        EXPECT_EQ(tweens.kill(998, c.complete), 1);
        EXPECT_EQ(x, c.complete ? c.expectedX : before);
        EXPECT_EQ(completes, c.expectedCompletes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.isActive());
        EXPECT_FALSE(tweens.isTweening(998));
        rt.frames(60);
        EXPECT_EQ(completes, c.expectedCompletes) << "a killed tween never completes later";
        // The next case starts from 0 again, as the linear tween reads its start from x.
        x = 0;
    }
}

// No frame runs in this test. Completing therefore has to begin a tween that has never been
// advanced, read its start value and apply the end value, even with two seconds of delay left.
TEST_F(TweenTest, KillByStringIdTargetAndCompleteBeforeStart) {
    Node* node = Node::create("n");
    tweens.moveLocal(*node, {5, 0, 0}, 1).setId("slide");
    linear(3, 1).setDelay(2).setId(7);
    EXPECT_TRUE(tweens.isTweening("slide"));
    EXPECT_TRUE(tweens.isTweening(node));
    EXPECT_EQ(tweens.killTarget(node, true), 1);
    EXPECT_EQ(node->localPosition().x, 5.0f);
    EXPECT_EQ(tweens.complete(7), 1) << "a tween still in its delay starts and ends at once";
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, HandlesToFinishedTweensAreInert) {
    Tween t = linear(1, 0.1f);
    Tween empty;
    rt.frames(10);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    // Every setter must return a usable handle although the tween is gone. FAIL() would fire if
    // the later kill(true) still ran the callback, and the id 3 must not be registered.
    t.setEase(Ease::OutBack).setId(3).onComplete([] { FAIL(); }).pause();
    t.kill(true);
    empty.kill(true);
    EXPECT_FALSE(empty.isActive());
    EXPECT_EQ(t.elapsed(), 0.0f);
    EXPECT_FALSE(tweens.isTweening(3));
}

// Both tweens last 30 frames. At scale 0 only the unscaled one moves; x then needs its full 30
// frames once the scale is back at 1.
TEST_F(TweenTest, UnscaledTweensIgnoreTimeScaleZero) {
    float y = 0;
    linear(1, 0.5f);
    tweens.to(nullptr, [&] { return y; }, [&](float v) { y = v; }, 1, 0.5f).setUnscaled();
    rt.time().setTimeScale(0);
    rt.frames(30);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(x, 0.0f);
    rt.time().setTimeScale(1);
    rt.frames(30);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, LoopsSampledAtFrames) {
    struct Case {
        LoopType type;
        float at30, at45, at60, at90, atEnd;
    };
    // At frame 60 the first loop is over and the value shown is that of the second loop's start: 0
    // for Restart, 1 for Yoyo and Incremental. Half a loop later Incremental stands at 1 + 0.5 =
    // 1.5. The very last frame shows the end of the loop instead, so Restart finishes on 1.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 0.75f, 0.0f, 0.5f, 1.0f},
        {LoopType::Yoyo, 0.5f, 0.75f, 1.0f, 0.5f, 0.0f},
        {LoopType::Incremental, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        x = 0;
        int steps = 0;
        bool completed = false;
        Tween t = linear(1, 1).setLoops(2, c.type).onStepComplete([&] { ++steps; }).onComplete([&] {
            completed = true;
        });
        rt.frames(30);
        EXPECT_NEAR(x, c.at30, 1e-4f);
        rt.frames(15);
        EXPECT_NEAR(x, c.at45, 1e-4f);
        rt.frames(15);
        EXPECT_NEAR(x, c.at60, 1e-4f);
        EXPECT_EQ(steps, 1);
        rt.frames(30);
        EXPECT_NEAR(x, c.at90, 1e-4f);
        rt.frames(29);
        EXPECT_FALSE(completed);
        rt.frames(1);
        EXPECT_EQ(x, c.atEnd);
        EXPECT_TRUE(completed);
        // The final loop counts as a step too, so two loops give two calls.
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteAtTheLoopEnd) {
    int completes = 0;
    Tween pulse = linear(1, 0.5f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completes; });
    rt.frames(570);
    EXPECT_TRUE(pulse.isActive());
    // A loop takes 30 frames, so 570 frames make 19 loops. The loop now running is the twentieth
    // and goes backwards, from 1 to 0.
    EXPECT_EQ(pulse.completedLoops(), 19);
    rt.frames(15); // half way back down
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    // Without a last loop to jump to, completing finishes the loop in progress.
    pulse.complete();
    EXPECT_EQ(x, 0.0f) << "a backward loop ends on the start value";
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayPauseAndPlay) {
    Tween t = linear(1, 1).setDelay(0.5f);
    rt.frames(29);
    EXPECT_EQ(x, 0.0f);
    // Thirty frames of delay leave 30 of these 60 frames for motion, hence 0.5. The 30 paused
    // frames then add nothing, and the last 30 finish the tween.
    rt.frames(31);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    rt.frames(30);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    t.play();
    rt.frames(30);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, RelativeAndFromEndValues) {
    Node* node = Node::create("n");
    node->setLocalPosition({1, 2, 0});
    node->setLocalScale({2, 2, 2});
    // Relative adds 3 to the starting x of 1, giving 4. Without it the node would end at 3.
    tweens.moveLocalX(*node, 3, 0.5f).setRelative();
    // The given 0 becomes the start, and the scale of 2 that the node already had becomes the end.
    tweens.scale(*node, 0.0f, 0.5f).from();
    EXPECT_EQ(node->localScale(), (Vec3{0, 0, 0})) << "from shows its start value at once";
    rt.frames(30);
    EXPECT_EQ(node->localPosition(), (Vec3{4, 2, 0}));
    EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2}));
}

// The parent is rotated by 30 degrees and moves while the child animates in world space. Had the
// child's goal been turned into a local position once at the start, the parent's move to -2 would
// carry it to y = 3 instead of 5. A world rotation of 90 leaves 90 - 30 = 60 locally.
TEST_F(TweenTest, NodeBuildersReachWorldAndLocalValues) {
    Node* parent = Node::create("parent");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalRotation(30);
    Node* child = Node::create("child", parent);
    tweens.moveY(*parent, -2, 0.5f);
    tweens.move(*child, {10, 5, 0}, 0.5f);
    tweens.rotate(*child, 90, 0.5f);
    rt.frames(30);
    EXPECT_NEAR(parent->position().y, -2, 1e-4f);
    // The child's world move is applied each step against the parent's current place.
    EXPECT_NEAR(child->position().y, 5, 1e-4f);
    EXPECT_NEAR(child->position().x, 10, 1e-4f);
    EXPECT_NEAR(child->rotation(), 90, 1e-4f);
    EXPECT_NEAR(child->localRotation(), 60, 1e-4f);
}

TEST_F(TweenTest, DestroyingTheTargetKillsTheTweenSilently) {
    Node* node = Node::create("n");
    int calls = 0;
    Tween t = tweens.moveLocal(*node, {5, 0, 0}, 1).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
    t.onKill([&] { ++calls; });
    rt.frames(10);
    const int before = calls;
    node->destroy();
    rt.frames(60);
    // The one extra call is that frame's onUpdate; onKill and onComplete share the counter, so
    // either of them running would show here.
    EXPECT_EQ(calls, before + 1) << "the destroy frame still ran its step; nothing after";
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(tweens.count(), 0u);
}

// The target is freed at the end of the frame it was destroyed in; a kill
// before the next tween phase must not call back into it either.
TEST_F(TweenTest, KillingATweenWhoseTargetIsGoneCallsNothing) {
    // Both ids stay valid on the same tween, since it can be found by the number as well as by the
    // string.
    const std::vector<std::pair<std::string, std::function<void(Tween&)>>> kills{
        {"by id", [this](Tween&) { tweens.kill(7); }},
        {"by id, completing", [this](Tween&) { tweens.kill(7, true); }},
        {"by string id, completing", [this](Tween&) { tweens.kill("seven", true); }},
        {"all, completing", [this](Tween&) { tweens.killAll(true); }},
        {"through the handle", [](Tween& t) { t.complete(); }},
    };
    for (const auto& [how, kill] : kills) {
        SCOPED_TRACE(how);
        Node* node = Node::create("n");
        int calls = 0;
        // Reads the node, so a stray call would use freed memory. The + 1 makes the call count
        // even though the node has no children.
        const auto touch = [&calls, node] { calls += static_cast<int>(node->childCount()) + 1; };
        Tween t = tweens.moveLocal(*node, {5, 0, 0}, 1).setId(7).setId("seven").onComplete(touch).onKill(touch);
        rt.frames(2);
        node->destroy();
        // This frame still steps the tween and frees the node at its end. The kill then arrives
        // before the manager has had another phase in which to notice.
        rt.frames(1);
        kill(t);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(tweens.count(), 0u);
    }
}

TEST_F(TweenTest, ValueTweensDieSilentlyWithTheirOwner) {
    Node* owner = Node::create("owner");
    int calls = 0;
    const auto touch = [&calls, owner] { calls += static_cast<int>(owner->childCount()) + 1; };
    tweens.value(owner, 0.0f, 1.0f, 1, [touch](float) { touch(); }).onComplete(touch).onKill(touch);
    // The comma expression stores the value and also counts the call, so each of the two tweens
    // adds one call per step.
    tweens.to(owner, [this] { return x; }, [this, touch](float v) { x = v, touch(); }, 1, 1).onKill(touch);
    rt.frames(10);
    const int before = calls;
    owner->destroy();
    rt.frames(60);
    EXPECT_EQ(calls, before + 2) << "the destroy frame still ran both steps; nothing after";
    EXPECT_EQ(tweens.count(), 0u);
}

// A component with just a colour and a fill amount, giving the fade and fill builders something to
// animate.
class Label : public Component, public Tinted, public Fillable {
public:
    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }
    float fillAmount() const override { return fill_; }
    void setFillAmount(float f) override { fill_ = f; }

private:
    Color color_ = Color::rgb(0xC68525);
    float fill_ = 1;
};

TEST_F(TweenTest, FadeKeepsTheColourAndFillFollowsTheComponentLifetime) {
    Node* node = Node::create("label");
    auto* label = node->addComponent<Label>();
    tweens.fade(*label, 0.25f, 0.5f);
    Tween fill = tweens.fill(*label, 0, 1);
    rt.frames(30);
    // The fade ended on this frame. The colour must equal the original with only its alpha
    // replaced by 0.25.
    EXPECT_EQ(label->color(), Color::rgb(0xC68525, 0.25f));
    // Only the one-second fill is still running here. Label has several bases, so the cast picks
    // its Object part for the lookup.
    EXPECT_TRUE(tweens.isTweening(static_cast<const Object*>(label)));
    // Only the component is destroyed, not its node, so a tween bound to the node would have lived
    // on.
    label->destroy();
    rt.frames(2);
    EXPECT_FALSE(fill.isActive()) << "bound to the component, which is gone";
}

} // namespace
