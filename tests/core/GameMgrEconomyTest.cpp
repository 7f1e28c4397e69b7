/*
 * Fixes the numbers of the game's economy: sell prices, upgrade costs, production rate and belt
 * speed as functions of line and level, then the upgrade that spends gold. The formulas are
 * static, but the sell price also reads the rebirth counts and profit bonus from global Config, so
 * cases set those through a guard that clears them. The upgrade tests run on a real game state and
 * read its refresh requests from the fixture's recording floor.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/GameMgr.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// Rebirth globals set for one case and cleared after it.
struct Rebirths {
    Rebirths(std::vector<std::pair<int, int>> perLine, int total) {
        Config::enginRebirthList.assign(40, 0);
        for (auto [line, count] : perLine) Config::enginRebirthList[static_cast<std::size_t>(line - 1)] = count;
        Config::allProfitMutil = total;
    }
    // Clearing in the destructor also covers a test that returns early, so the globals do not leak
    // into the next one.
    ~Rebirths() {
        Config::enginRebirthList.clear();
        Config::allProfitMutil = 0;
    }
};

TEST(Economy, SellPrice) {
    struct Case {
        int id, lv;
        std::vector<std::pair<int, int>> rebirths; // (line, count)
        int allProfitMutil;
        std::string price;
    };
    const std::vector<Case> cases = {
        {1, 1, {}, 0, "100"},
        {1, 100, {}, 0, "10000"},
        {3, 10, {{3, 1}}, 2, "1040000"}, // base 10 x 10 x 100 x 100, plus 4 %
        {2, 1, {}, 1, "1020"},
        {2, 1, {{2, 2}}, 0, "50000"},
        {1, 100, {{1, 3}}, 0, "1000000"}, // the largest 32-bit product
        {4, 1, {{4, 4}}, 0, "100000"},    // an unknown count counts as none
        {5, 1, {{3, 3}}, 3, "1060000"},   // another line's rebirths add only their 2 % each
        {1, 1, {}, 3, "106"},
        {1, 3, {}, 1, "306"},            // 300 + 6
        {1, 1, {}, 1, "102"},
        {40, 1, {{40, 1}}, 0, "10" + std::string(41, '0')},
        {41, 1, {}, 0, "1" + std::string(42, '0')}, // above the list: no rebirth factor
    };
    for (const Case& c : cases) {
        Rebirths set(c.rebirths, c.allProfitMutil);
        EXPECT_EQ(GameMgr::getSellPrice(c.id, c.lv).ToString(), c.price) << "line " << c.id << " level " << c.lv;
    }
    // A short list (before the counts are loaded) reads as no rebirths.
    Config::enginRebirthList.clear();
    EXPECT_EQ(GameMgr::getSellPrice(3, 1).ToString(), "10000");
}

TEST(Economy, UpgradeCost) {
    struct Case {
        int id;
        BeltUpType type;
        int lv;
        const char* cost;
    };
    const std::vector<Case> cases = {
        {1, BeltUpType::earn, 1, "310"},
        {2, BeltUpType::productivity, 3, "33200"}, // line 2 costs 100 times line 1
        {1, BeltUpType::beltSpeed, 10, "950"},
        {3, BeltUpType::earn, 99, "103210000"},
        {1, BeltUpType::productivity, 1, "228"},
        {1, BeltUpType::beltSpeed, 1, "68"},
        {1, BeltUpType::earn, 100, "105250"},
        {4, BeltUpType::beltSpeed, 100, "810500000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameMgr::getBeltUpNeedGold(c.id, c.type, c.lv).ToString(), c.cost)
            << "line " << c.id << " axis " << static_cast<int>(c.type) << " level " << c.lv;
    // Rebirths do not change costs.
    Rebirths set({{1, 3}}, 9);
    EXPECT_EQ(GameMgr::getBeltUpNeedGold(1, BeltUpType::earn, 1).ToString(), "310");
}

TEST(Economy, RateAndSpeed) {
    // The rate starts at 20 and grows by 6 a level: 20 + 49 x 6 = 314 at level 50.
    const std::vector<std::pair<int, int>> rates = {{1, 20}, {2, 26}, {50, 314}, {100, 614}};
    for (auto [lv, rate] : rates) EXPECT_EQ(GameMgr::getProductivity(lv), rate) << lv;
    // Exact single-precision results.
    EXPECT_EQ(GameMgr::getBeltSpeed(50), -2.5f);
    // Repeats the calculation in float in this order, so even the last bit must agree. The decimal
    // constants below are compared with a tolerance, since they need not round to the same float.
    EXPECT_EQ(GameMgr::getBeltSpeed(1), 1.0f * -0.038f + -0.6f);
    EXPECT_FLOAT_EQ(GameMgr::getBeltSpeed(1), -0.638f);
    EXPECT_FLOAT_EQ(GameMgr::getBeltSpeed(100), -4.4f);
}

class EconomyUpgrade : public coretest::GameMgrFixture {
protected:
    std::vector<std::pair<int, BeltUpType>>& refreshed = requests.refreshed;
};

TEST_F(EconomyUpgrade, PaysAndRaisesTheAxis) {
    GameMgr& game = create();
    rt.frames(1);
    game.gold = BigInteger(1000);
    // The third argument is the number of levels and the last the total price, which is charged as
    // passed and not worked out again: 1000 - 700 = 300, and level 1 + 3 = 4.
    game.upGradeEngine(1, BeltUpType::productivity, 3, BigInteger(700));
    const EngineInfo& line = *game.getEngineInfo(1);
    EXPECT_EQ(game.gold, BigInteger(300));
    EXPECT_EQ(line.productivityLv, 4);
    EXPECT_EQ(line.earnLv, 1);
    EXPECT_EQ(line.beltLv, 1);
    EXPECT_EQ(game.upEngineNum, 0); // several levels at once are not counted
    game.upGradeEngine(1, BeltUpType::beltSpeed, 1, BigInteger(68));
    EXPECT_EQ(line.beltLv, 2);
    EXPECT_EQ(game.upEngineNum, 1);
    EXPECT_EQ(refreshed, (std::vector<std::pair<int, BeltUpType>>{{1, BeltUpType::productivity}, {1, BeltUpType::beltSpeed}}));
}

TEST_F(EconomyUpgrade, FailedPaymentChangesNothingButStillCountsAndRefreshes) {
    GameMgr& game = create();
    rt.frames(1);
    game.gold = BigInteger(100);
    // A copy, not a reference, which would follow any change and make the comparison below
    // meaningless.
    const EngineInfo before = *game.getEngineInfo(1);
    game.upGradeEngine(1, BeltUpType::earn, 1, BigInteger(310));
    EXPECT_EQ(*game.getEngineInfo(1), before);
    EXPECT_EQ(game.gold, BigInteger(100));
    // The single-level attempt counts although nothing was paid; the five-level attempt after it
    // leaves the counter at 1.
    EXPECT_EQ(game.upEngineNum, 1);
    game.upGradeEngine(1, BeltUpType::earn, 5, BigInteger(5000));
    EXPECT_EQ(game.upEngineNum, 1);
    // The floor is asked to refresh after each attempt, paid or not.
    EXPECT_EQ(refreshed, (std::vector<std::pair<int, BeltUpType>>{{1, BeltUpType::earn}, {1, BeltUpType::earn}}));
    // A line that does not exist is refused with a log line.
    coretest::LogCapture log;
    game.upGradeEngine(9, BeltUpType::earn, 1, BigInteger(1));
    EXPECT_TRUE(log.contains("no line 9"));
    EXPECT_EQ(game.gold, BigInteger(100));
}

} // namespace
