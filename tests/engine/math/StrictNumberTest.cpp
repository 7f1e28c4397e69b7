/*
 * Checks that text turns into a number only when all of it is one finite number.
 */
#include <gtest/gtest.h>

#include "engine/math/StrictNumber.h"

namespace {

TEST(StrictNumber, ReadsOnlyAWholeFiniteNumber) {
    // "12s" fails for its leftover letter, and "1e999" because it is too large for a double.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12}, {"0.5", 0.5}, {"-3e2", -300}, {"0", 0},
        {"12s", std::nullopt}, {"", std::nullopt}, {"1.5.2", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt}, {"1e999", std::nullopt}, {"ten", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::strictNumber(c.text), c.value) << "'" << c.text << "'";
}

} // namespace
