#include "engine/time/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

// The mapping from the generator's words to ranges is our own, so a seed
// gives these very draws on every standard library (desktop and browser).
TEST(Random, SeededDrawsAreTheSameOnEveryTarget) {
    engine::Random random(7);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(random.rangeInt(0, 100));
    engine::Random again(7);
    for (int drawn : ints) EXPECT_EQ(again.rangeInt(0, 100), drawn);

    // The same draws straight from the generator's words, which the standard fixes.
    std::mt19937 words(7);
    std::vector<int> byHand;
    for (int i = 0; i < 8; ++i) byHand.push_back(static_cast<int>(words() % 100));
    EXPECT_EQ(ints, byHand); // no word of the first eight falls in the rejected tail
}

TEST(Random, RangesKeepTheirEnds) {
    engine::Random random(3);
    struct Case { int lo, hi; };
    for (const Case c : {Case{0, 1}, Case{-5, 5}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 2, INT_MAX}, Case{9, 9}, Case{9, 2}}) {
        for (int i = 0; i < 200; ++i) {
            const int v = random.rangeInt(c.lo, c.hi);
            if (c.hi <= c.lo) EXPECT_EQ(v, c.lo);
            else EXPECT_TRUE(v >= c.lo && v < c.hi) << v << " outside [" << c.lo << ", " << c.hi << ")";
        }
    }
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) seen.insert(random.rangeInt(0, 6));
    EXPECT_EQ(seen.size(), 6u); // every face of a die comes up

    bool low = false, high = false;
    for (int i = 0; i < 200000 && !(low && high); ++i) {
        const float v = random.range(0.0f, 1.0f);
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        low |= v < 1e-3f, high |= v > 1 - 1e-3f;
    }
    EXPECT_TRUE(low && high);
    EXPECT_FLOAT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

} // namespace
