/*
 * Plays sequences on a headless runtime and checks when their tweens and callbacks take effect.
 * Each test builds a timeline, steps whole frames, then compares the animated floats or a log of
 * frame-stamped labels. Sixty frames make one second, so a time in seconds times 60 is the frame
 * on which something is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// The tweens write straight into a and b through captured references, and marks append to log, so
// all of these must outlive the sequences that use them.
class SequenceTest : public ::testing::Test {
protected:
    Runtime rt;
    TweenManager& tweens = rt.tweens();
    std::vector<std::string> log;
    float a = 0, b = 0;

    // The null target means no node's lifetime ends this tween. A later setEase on the result
    // replaces the linear ease.
    Tween linear(float& v, float end, float duration) {
        return tweens.to(nullptr, [&v] { return v; }, [&v](float n) { v = n; }, end, duration).setEase(Ease::Linear);
    }
    // Stamps the label with the frame in which the callback runs, not the one in which it was
    // made, giving entries such as "a@30".
    std::function<void()> mark(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(rt.time().frameCount())); };
    }
};

// The timeline is: a from 0 to 0.5 s, b joined at 0 and done by 0.25, an interval up to 0.75, cb1
// there, then a again up to 1.25. The inserted callback sits at 0.1 s, frame 6, without moving the
// rest.
TEST_F(SequenceTest, AppendIntervalCallbackAndJoinRunInTimelineOrder) {
    Sequence s = tweens.sequence(nullptr);
    s.append(linear(a, 1, 0.5f).onComplete(mark("a")))
        .join(linear(b, 2, 0.25f).onComplete(mark("b")))
        .appendInterval(0.25f)
        .appendCallback(mark("cb1"))
        .append(linear(a, 3, 0.5f).onComplete(mark("a2")))
        .insertCallback(0.1f, mark("early"))
        .onComplete(mark("done"));
    EXPECT_EQ(tweens.count(), 1u) << "the children belong to the sequence";
    EXPECT_FLOAT_EQ(s.duration(), 1.25f);
    rt.frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    rt.frames(45);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"early@6", "b@15", "a@30", "cb1@45", "a2@75", "done@75"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, LaterTweensStartFromWhereEarlierOnesLeftTheValue) {
    // The camera bounce: dip below the limit, settle on it, then snap exactly.
    float y = -1;
    const float limit = 0;
    tweens.sequence(nullptr)
        .append(linear(y, limit - 0.5f, 0.45f).setEase(Ease::InSine))
        .append(linear(y, limit, 0.35f).setEase(Ease::OutSine))
        .appendCallback([&] { y = limit; });
    rt.frames(27);
    EXPECT_NEAR(y, -0.5f, 1e-4f);
    rt.frames(10);
    EXPECT_GT(y, -0.5f);
    EXPECT_LT(y, 0.0f);
    rt.frames(11);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, KillByIdWithCompleteRunsTheRemainingTimeline) {
    float y = 5;
    int completes = 0;
    tweens.sequence(nullptr)
        .append(linear(y, 2, 0.45f))
        .append(linear(y, 3, 0.35f))
        .appendCallback([&] { y = 3; })
        .setId(998)
        .onComplete([&] { ++completes; });
    rt.frames(5);
    // The count is 1 because the children are not counted apart from their sequence. Completing
    // from frame 5 still has to play both tweens and the callback before onComplete.
    EXPECT_EQ(tweens.kill(998, true), 1);
    EXPECT_EQ(y, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(SequenceTest, PrependIntervalShiftsEverythingAndUnscaledSequencesIgnoreTimeScale) {
    Sequence s = tweens.sequence(nullptr);
    // The callback was appended at 0 and moves to 0.4 s, which is frame 24. A time scale of 0
    // would hold it back for good if the sequence were not unscaled.
    s.appendCallback(mark("cb")).prependInterval(0.4f).setUnscaled();
    rt.time().setTimeScale(0);
    rt.frames(23);
    EXPECT_TRUE(log.empty());
    rt.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"cb@24"}));
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndRefireCallbacks) {
    tweens.sequence(nullptr).append(linear(a, 1, 0.5f)).appendCallback(mark("end")).setLoops(3);
    rt.frames(45);
    // Half a second into nothing but a rewound child: 15 frames into the second loop a is back at
    // 0.5, so it must have restarted from 0.
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    rt.frames(45);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"end@30", "end@60", "end@90"}));
}

// The backward loop visits the children in reverse order, so b returns to 0 while a stays at 1,
// and only then does a go down.
TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    tweens.sequence(nullptr).append(linear(a, 1, 0.5f)).append(linear(b, 1, 0.5f)).setLoops(2, LoopType::Yoyo);
    rt.frames(60);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    rt.frames(30); // backwards through the second child
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    rt.frames(30);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(SequenceTest, SequencesNestAndRejectStartedOrShared) {
    std::vector<std::string> warnings;
    // The sink captures the local warnings vector, so the previous one has to be put back before
    // this test returns.
    auto previous = Log::setSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    Sequence inner = tweens.sequence(nullptr);
    inner.append(linear(a, 1, 0.25f)).appendCallback(mark("inner"));
    Sequence outer = tweens.sequence(nullptr);
    outer.appendInterval(0.25f).append(inner).appendCallback(mark("outer"));
    Sequence other = tweens.sequence(nullptr);
    // This sequence still has its one-second interval running at frame 30, which is why the append
    // after the frames comes too late. The three rejected appends account for the three warnings.
    other.appendInterval(1).append(inner); // already inside outer
    outer.append(outer);   // itself
    rt.frames(30);
    other.append(linear(b, 1, 1)); // started: too late
    Log::setSink(previous);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@30", "outer@30"}));
    EXPECT_EQ(warnings.size(), 3u);
}

// A sequence's callbacks act on what its tweens move, so it dies silently with
// any of their targets, whether it is advanced or killed after the loss.
TEST_F(SequenceTest, ASequenceDiesSilentlyWithATargetOfItsTweens) {
    for (const bool killedAfterTheLoss : {false, true}) {
        SCOPED_TRACE(killedAfterTheLoss ? "killed" : "advanced");
        Node* owner = Node::create("owner");
        Node* camera = Node::create("camera");
        // Reads the camera's name when called, so a callback that ran after the loss would use a
        // freed node.
        const auto touch = [this, camera](std::string what) {
            return [this, camera, what] { log.push_back(what + camera->name()); };
        };
        // The sequence is bound to owner, while its first child moves camera. Only camera is
        // destroyed, so the loss has to be noticed through the child.
        tweens.sequence(owner)
            .append(tweens.moveLocalY(*camera, 5, 0.5f))
            .appendInterval(0.5f)
            .appendCallback(touch("callback"))
            .onComplete(touch("complete"))
            .onKill(touch("kill"));
        rt.frames(10);
        camera->destroy();
        rt.frames(1);
        if (killedAfterTheLoss) tweens.killTarget(owner, true);
        rt.frames(90);
        // log.front() is evaluated only when the assertion fails, and then the log has an entry.
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(tweens.count(), 0u);
        owner->destroy();
        rt.frames(1);
    }
}

} // namespace
