/*
 * Checks how rebirth counts pass between JSON text and a vector of forty slots: load replaces the
 * vector's contents, skips what it cannot use and returns the sum, while toText writes as many
 * entries as it is given.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "save/EnginData.h"

namespace {

std::vector<int> slots(std::initializer_list<std::pair<int, int>> set) {
    std::vector<int> v(EnginData::kSlots, 0);
    for (auto [i, n] : set) v[i] = n;
    return v;
}

TEST(EnginData, LoadsEveryFormIntoFortySlots) {
    // The four unusable members share one log line, 99999999999 being too large for an int, while
    // Rebirth40 is dropped without any.
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> counts;
        int sum;
        int logLines;
    } cases[] = {
        {"absent", "", slots({}), 0, 0},
        {"two slots set", R"({"Rebirth0":2,"Rebirth5":1})", slots({{0, 2}, {5, 1}}), 3, 0},
        {"beyond the last slot", R"({"Rebirth39":1,"Rebirth40":3})", slots({{39, 1}}), 1, 0},
        {"not JSON", "Rebirth0=2", slots({}), 0, 1},
        {"not an object", "[1,2,3]", slots({}), 0, 1},
        {"unusable members", R"({"Rebirth0":"2","Rebirth1":1.5,"Rebirth2":-1,"Rebirth3":99999999999,"Rebirth4":3})",
         slots({{4, 3}}), 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int lines = 0;
        auto previous = engine::Log::setSink([&](engine::Log::Level, std::string_view) { ++lines; });
        std::vector<int> counts = {7, 7}; // whatever was there is replaced
        const int sum = EnginData::load(c.text, counts);
        // Put back before lines goes out of scope, since the sink holds a reference to it.
        engine::Log::setSink(previous);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(sum, c.sum);
        EXPECT_EQ(lines, c.logLines);
    }
}

TEST(EnginData, WritesEverySlotInOrderAndReadsTheFirstForty) {
    EXPECT_EQ(EnginData::toText({2, 0, 1}), R"({"Rebirth0":2,"Rebirth1":0,"Rebirth2":1})");
    // toText writes all 45 entries and load keeps Rebirth0 to Rebirth39, hence the sum of 40.
    std::vector<int> many(45, 1);
    std::vector<int> back;
    EXPECT_EQ(EnginData::load(EnginData::toText(many), back), 40);
    EXPECT_EQ(back, std::vector<int>(40, 1));
}

} // namespace
