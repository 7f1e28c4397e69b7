/*
 * Checks the curve formulas by themselves, then the component that moves a node along such a
 * curve. The formula tests compare single points with values worked out by hand. The flight tests
 * start a flight with InitEmit, step 1/60 s frames, and look at the position, the callback and
 * BezierOver. Frame counts stop a little short of the arrival or a little past it, so summed
 * rounding errors do not decide the result.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "uikit/bezier/BezierBase.h"

using namespace CommonWorkFlow;
using engine::Vec3;

namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BezierCurveTest, EvaluatorsFollowTheirPolynomials) {
    const Bezier3 q({0, 0, 0}, {1, 2, 0}, {2, 0, 4});
    expectNear(BezierBase::Bezier3At(q, 0), q.a);
    expectNear(BezierBase::Bezier3At(q, 1), q.c);
    // Halfway the weights are 1/4, 1/2 and 1/4, so x is 1/2 x 1 + 1/4 x 2 = 1.
    expectNear(BezierBase::Bezier3At(q, 0.5f), {1, 1, 1});
    expectNear(BezierBase::Bezier3At(q.a, q.b, q.c, 0.25f), {0.5f, 0.75f, 0.25f});

    const Bezier4 c({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 6});
    expectNear(BezierBase::Bezier4At(c, 0), c.a);
    expectNear(BezierBase::Bezier4At(c, 1), c.d);
    // The weights here are 1/8, 3/8, 3/8 and 1/8, so y is 3/8 x 3 + 3/8 x 3 = 2.25.
    expectNear(BezierBase::Bezier4At(c, 0.5f), {1.5f, 2.25f, 0.75f});
    expectNear(BezierBase::Bezier4At(c.a, c.b, c.c, c.d, 0.5f), {1.5f, 2.25f, 0.75f});
}

TEST(BezierCurveTest, JumpPeaksHalfwayAndKeepsTheStartDepth) {
    const Vec3 from(1, 1, 3), to(3, 5, 9);
    expectNear(BezierBase::JumpAt(from, to, 2, 0), from);
    // The midpoint's y is 3 and the height 2 lifts it to 5. The depth stays at the start's 3, even
    // on arrival, where the target has 9.
    expectNear(BezierBase::JumpAt(from, to, 2, 0.5f), {2, 5, 3});
    expectNear(BezierBase::JumpAt(from, to, 2, 1), {3, 5, 3});
}

TEST(BezierCurveTest, TopPointLiesHeightAwayFromTheMidpoint) {
    struct Case {
        Vec3 start, end, top;
    } cases[] = {
        {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}},   // rightward: lifted up
        {{2, 0, 0}, {0, 0, 0}, {1, 1, 0}},   // leftward: rotated the other way, still up
        {{0, 0, 0}, {0, 2, 0}, {1, 1, 0}},   // straight up counts as "not rightward": pushed right
        {{0, 0, 0}, {2, 2, 0}, {1 - 0.70710677f, 1 + 0.70710677f, 0}},
        {{0, 0, 0}, {0, 0, 2}, {0, 0, 1}},   // along the forward axis there is no sideways lift
        {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}},   // no direction at all
    };
    for (const Case& c : cases) expectNear(BezierBase::CaculateTopPoint(c.start, c.end, 1), c.top);
    // The last argument turns the offset the other way, so a height of 3 now points down from the
    // midpoint.
    expectNear(BezierBase::CaculateTopPoint({0, 0, 0}, {2, 0, 0}, 3, -90), {1, -3, 0});
}

class BezierFlightTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::Node* node = engine::Node::create("flyer");
    BezierBase* bezier = node->addComponent<BezierBase>();
};

TEST_F(BezierFlightTest, PassesTheLiftedMidpointHalfwayAndArrivesOnTime) {
    bezier->jumpHeight = 1;
    int arrivals = 0;
    bezier->InitEmit({0, 0, 0}, {2, 0, 0}, [&] { ++arrivals; }, 1.0f);
    // The control point is the midpoint (1, 0) lifted by jumpHeight. The curve itself reaches only
    // half that height, hence 0.5 after 30 frames.
    expectNear(bezier->mBezier3.b, {1, 1, 0});
    EXPECT_FALSE(bezier->BezierOver());
    rt.frames(30);
    expectNear(node->localPosition(), {1, 0.5f, 0}, 1e-4f);
    // 59 frames are still short of the one second; the next two go past it.
    rt.frames(29);
    EXPECT_EQ(arrivals, 0);
    rt.frames(2);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(bezier->BezierOver());
    EXPECT_EQ(bezier->mPassedTime, 0);
    expectNear(node->localPosition(), {2, 0, 0});
    rt.frames(10);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(BezierFlightTest, SpeedFormTakesDistanceOverSpeed) {
    bezier->setMoveSpeed(4);
    bezier->InitEmit({1, 1, 0}, {1, 3, 0}); // 2 units at 4 per second: half a second
    // Half a second is 30 frames, so the flight must be on its way after 25 and over after 31.
    EXPECT_FLOAT_EQ(bezier->mTotalTime, 0.5f);
    expectNear(node->localPosition(), {1, 1, 0});
    rt.frames(25);
    EXPECT_FALSE(bezier->BezierOver());
    rt.frames(6);
    EXPECT_TRUE(bezier->BezierOver());
    expectNear(bezier->LogicPosition(), {1, 3, 0}); // no callback: the position is kept
    expectNear(bezier->mTargetPoint, {1, 3, 0});
}

TEST_F(BezierFlightTest, ZeroSpeedNeverLeavesTheStart) {
    bezier->setMoveSpeed(0);
    bezier->InitEmit({1, 2, 0}, {5, 2, 0});
    rt.frames(120);
    expectNear(node->localPosition(), {1, 2, 0});
    // Zero speed counts neither as arrived nor as an instant jump: two seconds later the flight is
    // still open at its start.
    EXPECT_FALSE(bezier->BezierOver());
}

TEST_F(BezierFlightTest, ZeroDistanceArrivesOnTheFirstFrame) {
    int arrivals = 0;
    bezier->InitEmit({3, 3, 0}, {3, 3, 0}, [&] { ++arrivals; });
    EXPECT_EQ(bezier->mTotalTime, 0);
    rt.frames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(bezier->BezierOver());
}

TEST_F(BezierFlightTest, CallbackSeesTheFlightResetAndMayStartTheNext) {
    // The nines differ from the expected zeros, so the checks below prove that the callback really
    // saw cleared values.
    Vec3 seenTarget{9, 9, 9}, seenLogic{9, 9, 9};
    int legs = 0;
    bezier->InitEmit({0, 0, 0}, {1, 0, 0}, [&] {
        seenTarget = bezier->mTargetPoint;
        seenLogic = bezier->LogicPosition();
        ++legs;
        // Starts a flight from inside the callback of the one just ended. The old flight must be
        // reset before the callback runs; a reset afterwards would wipe out this new one.
        bezier->InitEmit({1, 0, 0}, {1, 1, 0}, [&] { ++legs; }, 0.5f);
    }, 0.5f);
    rt.frames(31);
    EXPECT_EQ(legs, 1);
    expectNear(seenTarget, {});
    expectNear(seenLogic, {});
    EXPECT_FALSE(bezier->BezierOver());
    rt.frames(31);
    EXPECT_EQ(legs, 2);
    expectNear(node->localPosition(), {1, 1, 0});
}

TEST_F(BezierFlightTest, ARestartedFlightKeepsTheTimeAlreadyFlown) {
    bezier->InitEmit({0, 0, 0}, {4, 0, 0}, {}, 1.0f);
    rt.frames(30);
    bezier->InitEmit({0, 0, 0}, {2, 0, 0}, {}, 1.0f);
    rt.frames(1);
    // Passed time is not cleared by a second InitEmit: 30 old frames plus 1 new give x = 2 x
    // 31/60, about 1.03, where a fresh start would give 2/60.
    EXPECT_NEAR(node->localPosition().x, 2 * (31 / 60.0f), 1e-4f);
}

} // namespace
