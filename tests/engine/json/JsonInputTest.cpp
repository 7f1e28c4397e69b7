/*
 * Checks the guards around parsed JSON: a limit on nesting that applies before parsing, and number
 * conversions that give an empty result instead of a wrapped or rounded value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/json/JsonInput.h"

using engine::JsonInput;
using nlohmann::json;

namespace {

// Builds arrays inside each other: a depth of 2 gives "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonInputTest, NestingCountsOnlyBracketsOutsideStrings) {
    struct Case { const char* text; int depth; };
    // The result is the greatest depth, not the number of brackets, so "[][][]" gives 1. An
    // escaped quote does not end a string, but the quote after an escaped backslash does, so the
    // brackets behind it count again.
    const Case cases[] = {{"1", 0},          {"[]", 1},          {R"({"a":[{"b":2}]})", 3}, {R"(["[[[", "{"])", 1},
                          {R"(["\"[[", 1])", 1}, {R"(["\\", [2]])", 2}, {"[][][]", 1}};
    for (const auto& c : cases) EXPECT_EQ(JsonInput::nesting(c.text, 100), c.depth) << c.text;
}

TEST(JsonInputTest, DeepDocumentsAreRefusedBeforeTheyAreParsed) {
    std::string error;
    // A depth of exactly kMaxDepth is still accepted; one more is refused below.
    EXPECT_TRUE(JsonInput::parse(nested(JsonInput::kMaxDepth), error)) << error;
    // A million levels would overflow the stack of any recursive reader or writer.
    for (int depth : {JsonInput::kMaxDepth + 1, 1'000'000}) {
        // Emptied so that the text checked below comes from this depth.
        error.clear();
        EXPECT_FALSE(JsonInput::parse(nested(depth), error)) << depth;
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    }
    EXPECT_FALSE(JsonInput::parse("{not json", error));
    EXPECT_EQ(error, "not JSON");
}

TEST(JsonInputTest, IntegersConvertOnlyWhenTheyFit) {
    struct Case { json value; std::optional<int> asInt; };
    // The edges of int are tried on both sides: -2147483648 fits, 2147483648 is one too many. A
    // floating-point value passes only without a fraction, so 3.0 gives 3 and 3.5 gives nothing.
    const Case cases[] = {
        {7, 7},
        {-2147483648LL, std::numeric_limits<int>::min()},
        {2147483648LL, std::nullopt},
        {std::numeric_limits<std::uint64_t>::max(), std::nullopt},
        {3.0, 3},
        {3.5, std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {9.3e18, std::nullopt}, // beyond 64 bits as well
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {true, std::nullopt},
        {"4", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonInput::integer<int>(c.value), c.asInt) << c.value.dump();
    // Close to the lowest 64-bit value, about -9.22e18, but still inside.
    EXPECT_EQ(JsonInput::integer<std::int64_t>(json(-9.2e18)), std::int64_t(-9.2e18));
    EXPECT_EQ(JsonInput::integer(json(5), 0, 3), std::nullopt) << "outside the caller's range";
}

TEST(JsonInputTest, FloatsMustBeFiniteAndFitAFloat) {
    EXPECT_EQ(JsonInput::finiteFloat(json(0.5)), 0.5f);
    EXPECT_EQ(JsonInput::finiteFloat(json(3)), 3.0f);
    // Finite as a double, but far above the largest float, about 3.4e38.
    EXPECT_EQ(JsonInput::finiteFloat(json(1e300)), std::nullopt);
    EXPECT_EQ(JsonInput::finiteFloat(json("0.5")), std::nullopt);
}

} // namespace
