/*
 * Checks how the game state turns large amounts into short text, and the thousands arithmetic
 * behind it. Three forms are covered: whole units, units with one decimal, and comma groups
 * limited to a given count. The fixture supplies five suffixes, so the edge of the table is
 * reached with 16 digits. Each conversion also leaves its result in tmpStr.
 */
#include "CoreTestSupport.h"

namespace {

using coretest::LogCapture;

// Suffixes "", K, M, B, T: numbers of 16 digits and more are beyond the table.
class GameMgrDisplay : public coretest::GameMgrFixture {
protected:
    GameMgrDisplay() { create(); }
};

// Selects the formatter a case runs through; Space5 is the grouped form with at most five groups.
enum class Conv { Unit, OnePoint, Space5 };

TEST_F(GameMgrDisplay, SuffixFormsTruncateAndGroupFromTheRight) {
    struct Case { Conv conv; const char* number; const char* shown; bool outOfRange; };
    // With five suffixes, 16 digits form six groups and the leading one has no suffix, so the two
    // unit forms print the plain number and log it. The grouped form hides groups instead: 25
    // digits are nine groups, four are hidden, and the fourth step is T.
    const Case cases[] = {
        {Conv::OnePoint, "0", "0", false},
        {Conv::OnePoint, "999", "999", false},
        {Conv::OnePoint, "1000", "1K", false},
        {Conv::OnePoint, "1299", "1.2K", false},
        {Conv::OnePoint, "123456", "123.4K", false},
        {Conv::OnePoint, "1050000", "1M", false},   // a zero decimal is dropped
        {Conv::OnePoint, "1099999", "1M", false},   // never rounded up
        {Conv::OnePoint, "999999999999999", "999.9T", false},
        {Conv::OnePoint, "1234567890123456", "1234567890123456", true},
        {Conv::Unit, "0", "0", false},
        {Conv::Unit, "1234", "1K", false},
        {Conv::Unit, "98765432", "98M", false},
        {Conv::Unit, "1234567890123456", "1234567890123456", true},
        {Conv::Space5, "999", "999", false},
        {Conv::Space5, "1000", "1,000", false},
        {Conv::Space5, "1234567", "1,234,567", false},
        {Conv::Space5, "123456789012345", "123,456,789,012,345", false},   // five groups fit
        {Conv::Space5, "1234567890123456", "1,234,567,890,123K", false},   // six: one hidden
        {Conv::Space5, "12345678901234567", "12,345,678,901,234K", false},
        {Conv::Space5, "1234567890123456789012345", "1,234,567,890,123T", false},
        // Ten groups would hide five: past the table, so the whole number, grouped.
        {Conv::Space5, "1234567890123456789012345678", "1,234,567,890,123,456,789,012,345,678", false},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message from one number cannot count for the next.
        LogCapture log;
        BigInteger n(c.number, 10);
        std::string shown = c.conv == Conv::Unit       ? game->getUnitString(n)
                            : c.conv == Conv::OnePoint ? game->getUnitOnePointString(n)
                                                       : game->getUnitSpaceString(n, 5);
        EXPECT_EQ(shown, c.shown) << c.number;
        EXPECT_EQ(game->tmpStr, shown);
        // Checked both ways: the message must appear for the two overflowing unit cases and stay
        // away otherwise, including when the grouped form falls back to the whole number.
        EXPECT_EQ(log.contains(">>>>>>>>>>>>>>>out range max unit!!!!!!!!!!!!"), c.outOfRange) << c.number;
    }
}

TEST_F(GameMgrDisplay, ThousandsGroupsAndThousandths) {
    // The second argument counts factors of a thousand: 3 x 1000^2.
    EXPECT_EQ(GameMgr::getBigInteger(3, 2), BigInteger(3000000));
    EXPECT_EQ(GameMgr::getBigInteger(7, 0), BigInteger(7));
    EXPECT_EQ(GameMgr::getIntByUnit(BigInteger(5000000), 2), 5);
    EXPECT_EQ(GameMgr::getIntByUnit(BigInteger(999), 1), 0);
    // 3000000000 - 2^32 = -1294967296, so callers must pick a unit that leaves a value within int
    // range.
    EXPECT_EQ(GameMgr::getIntByUnit(BigInteger(3000000000LL), 0), -1294967296) << "IntValue wraps past 2^31";
    // The second factor is in thousandths: 1500 x 20 / 1000 = 30, while 49 x 20 / 1000 = 0.98 is
    // cut to 0.
    EXPECT_EQ(GameMgr::Mutil(BigInteger(1500), BigInteger(20)), BigInteger(30));
    EXPECT_EQ(GameMgr::Mutil(BigInteger(49), BigInteger(20)), BigInteger(0));
    // The fields are level, exp, unit and unlocked line, so this is 5 x 1000^2.
    EXPECT_EQ(LevelInfo({1, 5, 2, 0}).getExp(), BigInteger(5000000));
}

} // namespace
