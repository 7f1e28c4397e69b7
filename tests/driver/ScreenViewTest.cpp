/*
 * Checks how screen text turns into values a test can compare: label amounts into base-10
 * logarithms, and floor paths into line numbers.
 */
#include "driver/ScreenView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What the player reads off the labels: amounts through the unit suffixes,
// and nothing from a label that is no amount.
TEST(ScreenView, ReadsAmountsAsTheLabelsShowThem) {
    // The position in this list is the power of 1000: "aa" is at index 5, so "$2.5aa" means
    // 2.5e15.
    const std::vector<std::string> suffixes = {"", "K", "M", "B", "T", "aa"};
    const driver::ScreenView view({}, suffixes);
    struct Case {
        const char* text;
        std::optional<double> log10;
    } cases[] = {
        {"$310", std::log10(310.0)},       {"$1.25M", std::log10(1.25e6)},  {"$1,250", std::log10(1250.0)},
        {"$900.3B", std::log10(900.3e9)},  {"$2.5aa", std::log10(2.5e15)},  {"+$7 K", std::log10(7e3)},
        {"$0", -INFINITY},                 {"MAX", std::nullopt},           {"20/Min", std::nullopt},
        {"$5zz", std::nullopt},
    };
    // A label of zero still reads as an amount, minus infinity, while text that is no amount gives
    // nullopt.
    for (const Case& c : cases) {
        const auto read = view.parseAmount(c.text);
        ASSERT_EQ(read.has_value(), c.log10.has_value()) << c.text;
        if (read) EXPECT_DOUBLE_EQ(*read, *c.log10) << c.text;
    }
}

TEST(ScreenView, NamesTheLineOfAFloorPath) {
    EXPECT_EQ(driver::lineOf("BeltScroll/engine12/engineUI/upBtnTr"), 12);
    // Without digits after "engine" there is no line number.
    EXPECT_EQ(driver::lineOf("BeltScroll/engine/x"), std::nullopt);
    EXPECT_EQ(driver::lineOf("GameUIMgr/topPanelUI"), std::nullopt);
}

} // namespace
