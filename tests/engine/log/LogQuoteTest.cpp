#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

using engine::Log;

// Outside text goes into a log line quoted and cut short, and a cut never
// splits a UTF-8 character.
TEST(LogQuoteTest, QuotesShortTextWholeAndCutsLongTextAtACharacter) {
    EXPECT_EQ(Log::quote("abc"), "\"abc\"");
    EXPECT_EQ(Log::quote(std::string(5'000'000, 'x'), 8), "\"xxxxxxxx\"... (5000000 bytes)");
    // "é" is two bytes; a cut after 3 bytes would fall inside the second one.
    EXPECT_EQ(Log::quote("aéé", 4), "\"aé\"... (5 bytes)");
    EXPECT_EQ(Log::quote("", 4), "\"\"");
}

} // namespace
