/*
 * Checks the easing curves by sampling them at chosen points: exact end values, clamping, worked
 * values inside the range, and peak height. The tests call applyEase directly and need no runtime;
 * easeName only labels a failure with the curve that caused it.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// The end checks loop over this list, so a curve left out of it gets no end check at all.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,      Ease::InOutExpo, Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(easeName(e));
        // Exact equality is deliberate: the usual InExpo formula 2^(10t - 10) gives about 0.00098
        // at 0, which would fail here.
        EXPECT_EQ(applyEase(e, 0), 0.0f);
        EXPECT_EQ(applyEase(e, 1), 1.0f);
        EXPECT_EQ(applyEase(e, -0.5f), 0.0f) << "progress is clamped below";
        EXPECT_EQ(applyEase(e, 1.5f), 1.0f) << "and above";
        // Continuity near the ends: no curve jumps at the boundary.
        EXPECT_NEAR(applyEase(e, 1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(applyEase(e, 1 - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, MidpointSamples) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // For example, InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and InExpo at 0.5 is 2^-5 =
    // 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289f}, {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InBack, 0.5f, -0.08770f}, {Ease::OutBack, 0.5f, 1.08770f},
        {Ease::InOutBack, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InExpo, 0.5f, 0.03125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(easeName(c.ease));
        EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, BackAndElasticOvershootWhileOthersStayInRange) {
    // Takes the highest of 101 samples. Since top starts at 0, a dip below zero, such as InBack at
    // 0.5, never shows in the result.
    auto peak = [](Ease e) {
        float top = 0;
        for (int i = 0; i <= 100; ++i) top = std::max(top, applyEase(e, i / 100.0f));
        return top;
    };
    EXPECT_GT(peak(Ease::OutBack), 1.05f);
    EXPECT_GT(peak(Ease::OutElastic), 1.05f);
    EXPECT_LE(peak(Ease::OutQuad), 1.0f);
    EXPECT_LE(peak(Ease::OutBounce), 1.0f);
}

} // namespace
