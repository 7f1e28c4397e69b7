#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameMgr.h"
#include "tests/core/CoreTestSupport.h"

namespace {

class GameMgrResets : public coretest::GameMgrFixture {
protected:
    // The base constructor has already cleared the list, so this must come after it. Line n uses
    // entry n - 1, which makes 40 the last line with an entry.
    GameMgrResets() { Config::enginRebirthList.assign(40, 0); }
    ~GameMgrResets() override { Config::enginRebirthList.clear(); }

    EngineInfo& line(int id, int resets, int earnLv, int productivityLv, int beltLv) {
        EngineInfo* info = game->getEngineInfo(id);
        if (!info) info = game->createEngineInfo(id);
        info->state = EngineInfo::kUnlocked;
        info->resetCount = resets;
        info->earnLv = earnLv;
        info->productivityLv = productivityLv;
        info->beltLv = beltLv;
        return *info;
    }
};

// A reset wants the line fully upgraded and a reset left; a rebirth wants the
// three resets used, a rebirth left, and the line fully upgraded once more.
TEST_F(GameMgrResets, WhenAResetOrARebirthMayBeTaken) {
    create();
    struct Case {
        const char* name;
        int id, resets, rebirths, earnLv, productivityLv, beltLv;
        bool reset, rebirth;
    };
    const std::vector<Case> cases = {
        {"fully upgraded, never reset", 1, 0, 0, 100, 100, 100, true, false},
        {"belt speed one level short", 2, 0, 0, 100, 100, 99, false, false},
        {"before the third reset", 2, 2, 0, 100, 100, 100, true, false},
        {"right after the third reset: the levels are 1", 3, 3, 0, 1, 1, 1, false, false},
        {"three resets, production short", 3, 3, 0, 100, 99, 100, false, false},
        {"three resets, fully upgraded again", 3, 3, 0, 100, 100, 100, false, true},
        {"the last rebirth", 4, 3, 2, 100, 100, 100, false, true},
        {"no rebirth left", 4, 3, 3, 100, 100, 100, false, false},
        {"a line past the rebirth list", 41, 3, 0, 100, 100, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line(c.id, c.resets, c.earnLv, c.productivityLv, c.beltLv);
        if (c.id <= 40) Config::enginRebirthList[static_cast<std::size_t>(c.id - 1)] = c.rebirths;
        EXPECT_EQ(game->canResetEngine(c.id), c.reset);
        EXPECT_EQ(game->canRebirthEngine(c.id), c.rebirth);
    }
    EXPECT_FALSE(game->canResetEngine(9)) << "no record";
    EXPECT_FALSE(game->canRebirthEngine(9));
}

TEST_F(GameMgrResets, ARebirthIsRefusedUntilItsPriceIsPaid) {
    create();
    line(2, 0, 40, 30, 20);
    // All three resets are used but the levels are 1, so only the upgrades are missing.
    EngineInfo& reborn = line(3, 3, 1, 1, 1);
    coretest::LogCapture log;
    EXPECT_FALSE(game->RebirthEngine(3));
    EXPECT_TRUE(log.contains("rebirth of line 3 refused"));
    EXPECT_EQ(Config::enginRebirthList[2], 0);
    EXPECT_EQ(Config::allProfitMutil, 0);
    EXPECT_TRUE(requests.refreshed.empty());

    // Pays the price on the same record, so the second attempt differs from the first in nothing
    // else.
    reborn.earnLv = reborn.productivityLv = reborn.beltLv = 100;
    ASSERT_TRUE(game->RebirthEngine(3));
    EXPECT_EQ(Config::enginRebirthList[2], 1);
    EXPECT_EQ(Config::allProfitMutil, 1);
    // Three levels back at 1 add up to 3.
    EXPECT_EQ(reborn.earnLv + reborn.productivityLv + reborn.beltLv, 3);
    EXPECT_EQ(reborn.resetCount, 3) << "a rebirth takes no reset back";
    // Its own three axes, then every working line's price, which carries every rebirth.
    const std::vector<std::pair<int, BeltUpType>> refreshed = {
        {3, BeltUpType::beltSpeed}, {3, BeltUpType::earn}, {3, BeltUpType::productivity},
        {1, BeltUpType::earn},      {2, BeltUpType::earn}, {3, BeltUpType::earn}};
    EXPECT_EQ(requests.refreshed, refreshed);
    EXPECT_FALSE(game->RebirthEngine(3)) << "the next one is paid again";
}

} // namespace
