/*
 * Checks two colour conversions: engine colours to eight-digit RRGGBBAA text and back, and RGB to
 * hue, saturation and brightness with hue held as a fraction of one turn. Most tests feed a known
 * colour through one direction and compare the result channel by channel, while the round-trip
 * tests chain both directions and expect the input again. The log sink is the one piece of global
 * state touched, and the test that replaces it puts the old one back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "uikit/color/HSBColor.h"
#include "uikit/color/HexColor.h"

using namespace CommonWorkFlow;
using engine::Color;

namespace {

// Four separate expectations let every wrong channel report itself. The default tolerance is far
// below one byte step (1/255 is about 0.0039), so an off-by-one byte still fails; a tolerance of 0
// demands exact equality.
void expectColorNear(Color actual, Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(HexColorTest, WritesUpperCaseBytesInRgbaOrder) {
    EXPECT_EQ(HexColor::ColorToHex(Color::white()), "FFFFFFFF");
    EXPECT_EQ(HexColor::ColorToHex(Color(0, 0, 0, 0)), "00000000");
    // 231 is E7 and 198 is C6. An alpha of 0.5 gives 127.5, which lands on 128, hence 80.
    EXPECT_EQ(HexColor::ColorToHex(Color(1, 231 / 255.0f, 198 / 255.0f, 0.5f)), "FFE7C680");
    // Out-of-range channels saturate rather than spill into a third digit.
    EXPECT_EQ(HexColor::ColorToHex(Color(1.5f, -0.2f, 0, 1)), "FF0000FF");
}

TEST(HexColorTest, RoundsExactHalvesToEven) {
    const float half = 2.5f / 255.0f; // 2.5 exactly once multiplied back
    // If the product were not exactly 2.5, the test would exercise ordinary rounding instead of a
    // tie, so it stops here.
    ASSERT_EQ(half * 255.0f, 2.5f);
    const float threeAndAHalf = 3.5f / 255.0f;
    ASSERT_EQ(threeAndAHalf * 255.0f, 3.5f);
    // 2.5 goes down to 02 and 3.5 goes up to 04. Rounding halves upward would give 03 for the
    // first.
    EXPECT_EQ(HexColor::ColorToHex(Color(half, threeAndAHalf, 0, 1)), "020400FF");
}

TEST(HexColorTest, ReadsEitherCaseButOnlyUpperCaseIsAHexColour) {
    expectColorNear(HexColor::HexToColor("ffe7c6ff"), Color(1, 231 / 255.0f, 198 / 255.0f, 1));
    expectColorNear(HexColor::HexToColor("FFE7C6FF"), HexColor::HexToColor("ffe7c6ff"), 0);
    expectColorNear(HexColor::HexToColor("525252FF"), Color(82 / 255.0f, 82 / 255.0f, 82 / 255.0f, 1));
    EXPECT_TRUE(HexColor::IsHexColor("FFE7C6FF"));
    EXPECT_TRUE(HexColor::IsHexColor("0123ABCD"));
    // Lower case, seven digits, nine digits, a letter past F and a trailing space must each be
    // refused.
    for (const char* no : {"ffe7c6ff", "FFE7C6F", "FFE7C6FF0", "FFE7C6FG", "", "FFE7C6F "})
        EXPECT_FALSE(HexColor::IsHexColor(no)) << no;
}

TEST(HexColorTest, BadTextIsLoggedAndGivesWhite) {
    int warnings = 0;
    // The sink captures a local counter by reference, so the previous sink has to be restored
    // before this test returns.
    auto previous = engine::Log::setSink([&](engine::Log::Level level, std::string_view) {
        if (level == engine::Log::Level::Warning) ++warnings;
    });
    // The last two strings are eight characters long, so a length check alone would let them
    // through; the sign and the space must be refused as digits.
    for (const char* bad : {"FFF", "GG0000FF", "+1000000", "12 45678"})
        EXPECT_EQ(HexColor::HexToColor(bad), Color::white()) << bad;
    engine::Log::setSink(previous);
    EXPECT_EQ(warnings, 4);
}

TEST(HexColorTest, EveryByteSurvivesARoundTrip) {
    for (int v = 0; v < 256; ++v) {
        char hex[9];
        // Since 7 and 256 share no factor, the third byte also takes all 256 values. The bytes
        // move differently, so mixed-up channels show: v = 1 gives 01FE0701.
        std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", v, 255 - v, (v * 7) % 256, v);
        EXPECT_EQ(HexColor::ColorToHex(HexColor::HexToColor(hex)), hex);
    }
}

struct HsbExample {
    Color rgb;
    HSBColor hsb;
};

TEST(HSBColorTest, ConvertsTheWheelsLandmarks) {
    // Hue 0 is red, 1/3 green and 2/3 blue. For {1, 0, 0.5} the offset from red is (0 - 0.5) / 6
    // of a turn, which is negative and wraps to 11/12, or 330 degrees.
    const HsbExample examples[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}},
        {{0, 1, 0, 1}, {1 / 3.0f, 1, 1, 1}},
        {{0, 0, 1, 0.25f}, {2 / 3.0f, 1, 1, 0.25f}},
        {{1, 1, 0, 1}, {1 / 6.0f, 1, 1, 1}},  // red and green tie: green wins
        {{1, 0, 1, 1}, {5 / 6.0f, 1, 1, 1}},  // red and blue tie: blue wins
        {{1, 0, 0.5f, 1}, {330 / 360.0f, 1, 1, 1}}, // red on top, green below blue
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f, 1}},
    };
    for (const auto& e : examples) {
        const HSBColor got = HSBColor::FromColor(e.rgb);
        EXPECT_NEAR(got.h, e.hsb.h, 1e-6f);
        EXPECT_NEAR(got.s, e.hsb.s, 1e-6f);
        EXPECT_NEAR(got.b, e.hsb.b, 1e-6f);
        EXPECT_EQ(got.a, e.hsb.a);
        expectColorNear(HSBColor::ToColor(e.hsb), e.rgb);
    }
    // Black has no largest channel to divide by, so hue and saturation must come out as plain
    // zeros while alpha is kept.
    EXPECT_EQ(HSBColor::FromColor(Color(0, 0, 0, 0.5f)), HSBColor(0, 0, 0, 0.5f));
}

TEST(HSBColorTest, RoundTripsOverAGridOfColours) {
    for (int r = 0; r <= 8; ++r)
        for (int g = 0; g <= 8; ++g)
            for (int b = 0; b <= 8; ++b) {
                // Eighths are exact in binary, and r + g is at most 16, so alpha stays within 0 to
                // 1. The grid includes every grey from black to white, where hue is undefined.
                const Color c(r / 8.0f, g / 8.0f, b / 8.0f, (r + g) / 16.0f);
                SCOPED_TRACE(HexColor::ColorToHex(c));
                expectColorNear(HSBColor(c).ToColor(), c);
            }
}

TEST(HSBColorTest, ToColorClampsAndBlacksOutHuesBeyondOneTurn) {
    // A hue just past one turn gives black with its alpha kept, whereas exactly 1.0 is still red.
    expectColorNear(HSBColor::ToColor({1.01f, 1, 1, 0.5f}), Color(0, 0, 0, 0.5f));
    expectColorNear(HSBColor::ToColor({1.0f, 1, 1, 1}), Color(1, 0, 0, 1));
    expectColorNear(HSBColor::ToColor({0, 0, 1.5f, 1}), Color(1, 1, 1, 1));
    expectColorNear(HSBColor::ToColor({0.5f, 2, 1, 1}), Color(0, 1, 1, 1)); // over-saturated floor clamps at 0
}

TEST(HSBColorTest, LerpTakesTheShorterArc) {
    const HSBColor a(0.9f, 1, 1, 1), b(0.1f, 0.5f, 0.5f, 0);
    HSBColor mid = HSBColor::Lerp(a, b, 0.5f);
    // Going from 0.9 to 0.1 crosses the wrap: the short arc is 0.2 long, so halfway is 0. A result
    // left near 1 would fail here.
    EXPECT_NEAR(mid.h, 0.0f, 1e-5f);
    EXPECT_NEAR(mid.s, 0.75f, 1e-6f);
    EXPECT_NEAR(mid.b, 0.75f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
    EXPECT_NEAR(HSBColor::Lerp(a, b, 0.25f).h, 0.95f, 1e-5f);
    EXPECT_NEAR(HSBColor::Lerp(b, a, 0.25f).h, 0.05f, 1e-5f);
    EXPECT_NEAR(HSBColor::Lerp({0.2f, 1, 1}, {0.4f, 1, 1}, 0.5f).h, 0.3f, 1e-5f);
    EXPECT_NEAR(HSBColor::Lerp(a, b, 2).h, b.h, 1e-5f); // t is clamped
}

TEST(HSBColorTest, LerpBorrowsHueFromTheSideThatHasOne) {
    // Black has no usable hue or saturation, and grey has no usable hue, so their 0.7 must not
    // leak into a blend. Grey's saturation of 0 is real and still blends: a quarter of the way to
    // teal it is 0.25, with brightness 0.625.
    const HSBColor black(0.7f, 0.3f, 0, 1), grey(0.7f, 0, 0.5f, 1), teal(0.5f, 1, 1, 1);
    HSBColor fromBlack = HSBColor::Lerp(black, teal, 0.25f);
    // Compared exactly because the value is taken over from the other side, not interpolated.
    EXPECT_EQ(fromBlack.h, teal.h);
    EXPECT_EQ(fromBlack.s, teal.s);
    EXPECT_NEAR(fromBlack.b, 0.25f, 1e-6f);
    HSBColor toBlack = HSBColor::Lerp(teal, black, 0.75f);
    EXPECT_EQ(toBlack.h, teal.h);
    EXPECT_EQ(toBlack.s, teal.s);
    HSBColor fromGrey = HSBColor::Lerp(grey, teal, 0.25f);
    EXPECT_EQ(fromGrey.h, teal.h);
    EXPECT_NEAR(fromGrey.s, 0.25f, 1e-6f);
    EXPECT_NEAR(fromGrey.b, 0.625f, 1e-6f);
    EXPECT_EQ(HSBColor::Lerp(teal, grey, 0.9f).h, teal.h);
}

} // namespace
