/*
 * Checks on which frame a coroutine started on a component resumes, and what ends it early.
 * Routines belong to the Host component and advance only while the Runtime steps frames; most
 * tests record the frame number at which a wait ended. The expected numbers follow from 60 frames
 * to the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Declared first because the initializers of node and host below need a running Runtime.
    Runtime rt;
    Node* node = Node::create("host");
    Host* host = node->addComponent<Host>();
    std::vector<std::int64_t> frames;

    // The coroutine keeps its own copy of seconds but reaches frames and rt through this, so it
    // must not outlive the fixture.
    Routine waitThenMark(double seconds) {
        co_await waitSeconds(seconds);
        frames.push_back(rt.time().frameCount());
    }
};

TEST_F(RoutineTest, OneSecondWaitResumesOnFrameSixty) {
    host->startRoutine("wait", waitThenMark(1.0));
    // One frame short of a second: the wait must end neither here nor later than frame 60,
    // although 1/60 is not exact in binary.
    rt.frames(59);
    EXPECT_TRUE(frames.empty());
    rt.frames(1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{60}));
    EXPECT_FALSE(host->isRoutineRunning("wait"));
}

TEST_F(RoutineTest, StopsWhenTheNodeDeactivatesOrByName) {
    host->startRoutine("a", waitThenMark(0.5));
    host->startRoutine("b", waitThenMark(0.5));
    host->stopRoutine("b");
    EXPECT_TRUE(host->isRoutineRunning("a"));
    EXPECT_FALSE(host->isRoutineRunning("b"));
    node->setActive(false);
    // Both waits would end by frame 30, so the 60 frames below would show a routine that
    // reactivation had revived.
    node->setActive(true);
    rt.frames(60);
    EXPECT_TRUE(frames.empty()) << "deactivation ends every routine of the node";
}

TEST_F(RoutineTest, FrameWaitsAndSubRoutines) {
    std::vector<std::string> seen;
    // A coroutine lambda's captures live in the closure, not in the coroutine. It therefore has to
    // be a named local that lasts until the routine ends.
    auto child = [&]() -> Routine {
        seen.push_back("child-begin");
        co_await nextFrame();
        seen.push_back("child-end@" + std::to_string(rt.time().frameCount()));
    };
    auto parent = [&]() -> Routine {
        seen.push_back("parent-begin");
        // The parent goes on in the very frame in which the child finishes, frame 1, without
        // losing another one.
        co_await child();
        seen.push_back("parent-after-child@" + std::to_string(rt.time().frameCount()));
        co_await endOfFrame();
        seen.push_back("end-of-frame@" + std::to_string(rt.time().frameCount()));
        // Awaited while frame 1 is already ending, so it must wait for the end of frame 2 rather
        // than resume at once.
        co_await endOfFrame();
        seen.push_back("end-of-frame@" + std::to_string(rt.time().frameCount()));
    };
    host->startRoutine("p", parent());
    EXPECT_EQ(seen, (std::vector<std::string>{"parent-begin", "child-begin"})) << "runs to the first wait at once";
    rt.frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"parent-begin", "child-begin", "child-end@1", "parent-after-child@1",
                                              "end-of-frame@1", "end-of-frame@2"}));
}

TEST_F(RoutineTest, UnscaledWaitIgnoresTimeScale) {
    rt.time().setTimeScale(0);
    auto unscaled = [&]() -> Routine {
        co_await waitUnscaled(0.5);
        frames.push_back(rt.time().frameCount());
    };
    host->startRoutine("u", unscaled());
    host->startRoutine("s", waitThenMark(0.5));
    // Thirty frames are exactly the half second both routines ask for, but at scale 0 no game time
    // passes for "s".
    rt.frames(30);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{30})) << "only the unscaled wait ends while time stands still";
}

TEST_F(RoutineTest, RefusesToStartOnAnInactiveNode) {
    node->setActive(false);
    host->startRoutine("never", waitThenMark(0));
    EXPECT_FALSE(host->isRoutineRunning("never"));
}

} // namespace
