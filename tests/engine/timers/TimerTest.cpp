/*
 * Checks when the timers of a TimerManager fire, and that they stop with their owner, on cancel or
 * after their last repeat. Callbacks run while the Runtime steps frames, so a tick is identified
 * by its frame number, at 60 frames to the second. A timer is created for a node, a component or
 * no owner at all, and the Timer handle returned is used to query, pause or cancel it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/time/TimerManager.h"

using namespace engine;

namespace {

class Panel : public Component {};

class TimerTest : public ::testing::Test {
protected:
    Runtime rt;
    TimerManager& timers = rt.timers();
    Node* node = Node::create("panel");
    Panel* panel = node->addComponent<Panel>();
    std::vector<std::int64_t> ticks;

    // The frame number is read when the timer fires, not when the callback is made.
    std::function<void()> record() {
        return [this] { ticks.push_back(rt.time().frameCount()); };
    }
};

TEST_F(TimerTest, EveryKeepsItsCadenceAtSixtyFramesPerSecond) {
    struct Case {
        float seconds;
        int repeat;
        int frames;
        std::vector<std::int64_t> expected;
    };
    // Seconds times 60 gives the spacing: 0.25 s is 15 frames and 0.4 s is 24. A repeat of -1
    // never runs out.
    const Case cases[] = {
        {1.0f, -1, 200, {60, 120, 180}},
        {0.25f, 3, 200, {15, 30, 45}},
        {0.4f, 1, 200, {24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        ticks.clear();
        // The cases share one Runtime whose frame count keeps growing, so ticks are measured from
        // here.
        const std::int64_t start = rt.time().frameCount();
        Timer t = timers.every(panel, c.seconds, [&] { ticks.push_back(rt.time().frameCount() - start); }, c.repeat);
        rt.frames(c.frames);
        EXPECT_EQ(ticks, c.expected);
        EXPECT_EQ(t.isActive(), c.repeat < 0);
        // Ends the endless timer before start, which its callback captures by reference, goes out
        // of scope.
        t.cancel();
    }
}

TEST_F(TimerTest, IntervalsShorterThanAFrameCatchUp) {
    int steps = 0;
    timers.every(panel, 0.01f, [&] { ++steps; }, 50);
    // 29 frames are about 0.483 s, enough for 48 ticks. Reaching 50 after 30 frames takes two
    // ticks in some frames.
    rt.frames(29);
    EXPECT_LT(steps, 50);
    rt.frames(1);
    EXPECT_EQ(steps, 50) << "fifty ticks of 0.01 s take half a second";
}

TEST_F(TimerTest, AfterRunsOnceOnGameOrUnscaledTime) {
    Timer game = timers.after(panel, 0.4f, record());
    Timer real = timers.after(panel, 0.4f, record()).setUnscaled();
    rt.time().setTimeScale(0);
    rt.frames(30);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{24}));
    EXPECT_FALSE(real.isActive());
    EXPECT_TRUE(game.isActive());
    rt.time().setTimeScale(2);
    // At double speed the 0.4 s of game time pass in 12 frames. None were counted during the 30
    // frames at scale 0, so the tick falls on frame 42.
    rt.frames(12);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{24, 42}));
    EXPECT_EQ(timers.count(), 0u);
}

TEST_F(TimerTest, OwnerDestructionDisposesItsTimers) {
    Node* other = Node::create("other");
    auto* otherPanel = other->addComponent<Panel>();
    int calls = 0;
    timers.every(node, 0.1f, [&] { ++calls; });
    timers.after(panel, 0.5f, [&] { ++calls; });
    Timer survivor = timers.every(otherPanel, 0.1f, record());
    // Three frames are 0.05 s, less than the shortest interval, so calls can stay at 0 only if
    // both timers die with the node.
    rt.frames(3);
    node->destroy();
    rt.frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(survivor.isActive());
    otherPanel->destroy();
    rt.frames(1);
    EXPECT_FALSE(survivor.isActive()) << "a component owner counts as well";
    EXPECT_EQ(timers.count(), 0u);
}

TEST_F(TimerTest, OwnerDestroyedByAnEarlierTickNeverRunsAgain) {
    Node* victim = Node::create("victim");
    int victimCalls = 0;
    timers.every(victim, 0.5f, [&] { ++victimCalls; });
    // A null owner is accepted, so this timer depends on no node. It falls due on frame 30
    // together with the victim's.
    timers.after(nullptr, 0.5f, [&] { victim->destroy(); });
    rt.frames(30);
    // Whether the victim still ticks on the shared frame is left open; what counts is that two
    // more seconds add nothing.
    const int atDestroy = victimCalls;
    rt.frames(120);
    EXPECT_EQ(victimCalls, atDestroy);
}

TEST_F(TimerTest, CancelFromInsideItsOwnCallbackAndRestart) {
    // A check timer that stops itself once its condition holds, then is started afresh.
    Timer check;
    int seen = 0;
    auto start = [&] {
        // On the first call check holds no timer yet, so cancel has to accept an empty handle.
        check.cancel();
        check = timers.every(panel, 1, [&] {
            if (++seen == 2) check.cancel();
        });
    };
    start();
    rt.frames(300);
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(check.isActive());
    start();
    start(); // a restart replaces the running timer
    // One second gives one tick, from 2 to 3; had the replaced timer survived, seen would be 4.
    // The condition is not met again, so one timer stays.
    rt.frames(60);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(timers.count(), 1u);
}

TEST_F(TimerTest, PauseKeepsTheCountedTime) {
    Timer t = timers.after(panel, 1, record());
    rt.frames(30);
    t.pause();
    EXPECT_TRUE(t.isPaused());
    rt.frames(100);
    EXPECT_TRUE(ticks.empty());
    t.resume();
    rt.frames(30);
    // 30 frames counted, 100 paused and the 30 still missing make 160.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{160}));
}

TEST_F(TimerTest, CancelAllByOwnerAndBadInput) {
    timers.every(panel, 1, record());
    timers.after(panel, 1, record());
    // A missing callback or a repeat of 0 creates no timer but still returns a handle that can be
    // queried.
    Timer none = timers.after(panel, 1, nullptr);
    Timer zero = timers.every(panel, 1, record(), 0);
    EXPECT_FALSE(none.isActive());
    EXPECT_FALSE(zero.isActive());
    // The result counts the timers really cancelled, so the two refused ones are not in it.
    EXPECT_EQ(timers.cancelAll(panel), 2);
    rt.frames(120);
    EXPECT_TRUE(ticks.empty());
}

} // namespace
