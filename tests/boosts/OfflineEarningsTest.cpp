/*
 * Saves a game with a chosen last-seen stamp and set of boosts, creates the game state from it,
 * and checks how the time away is counted, what it does to the boosts and how much gold it is
 * worth. The clock has to be in position before the state is created, because the absence is
 * worked out at creation. The tests then read the counted seconds, the doubled seconds and the
 * remaining boost records from the new state. Clocks set back, stamps far in the future and
 * damaged values go through the same path.
 */
#include "core/GameDataUtils.h"
#include "save/EventBuffInfo.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::GameMgrFixture;

// The absence is measured from the saved stamp to the wall clock when the game state is created.
class OfflineEarnings : public GameMgrFixture {
protected:
    GameMgr& returnAfter(std::int64_t seconds, std::vector<EventBuffInfo> saved = {}) {
        archive->loginNum = 3;
        // Half a second more into the past for a clock set back, so the whole seconds truncate to `seconds`.
        const std::int64_t margin = seconds < 0 ? GameDataUtils::TicksPerSecond / 2 : 0;
        // A little time passes before the stamp is read back. For 600 that gives 600.0-something,
        // which truncates to 600. For -3600 it would give -3599.9-something and truncate to -3599,
        // so the margin makes it about -3600.5, which truncates to -3600.
        archive->lastOffLineTime = GameDataUtils::getCurTicks() - seconds * GameDataUtils::TicksPerSecond + margin;
        archive->engineDic = std::make_shared<EngineDic>();
        (*archive->engineDic)[1] = std::make_shared<EngineInfo>(EngineInfo{1, 1, 1, 1, EngineInfo::kUnlocked, 0, 0, false});
        archive->buffLst = std::make_shared<BuffList>();
        for (const EventBuffInfo& b : saved) archive->buffLst->push_back(std::make_shared<EventBuffInfo>(b));
        return create();
    }
    // Copies the records out of their shared pointers, so that a comparison looks at contents and
    // not at addresses.
    static std::vector<EventBuffInfo> records(const GameMgr& g) {
        std::vector<EventBuffInfo> out;
        for (const auto& b : *g.buffLst) out.push_back(*b);
        return out;
    }
};

TEST_F(OfflineEarnings, AbsencesSettleTheBoosts) {
    const EventBuffInfo standing{gameEventType::ads, 999999, 999999};
    const EventBuffInfo speed{gameEventType::virusAccelerate, 40, 60};
    struct Case {
        const char* what;
        std::int64_t absence;
        std::vector<EventBuffInfo> saved;
        int offLineBuffSecond;
        std::vector<EventBuffInfo> after;
        bool stamped;
    };
    // The threshold lies between 119 and 120 seconds. Doubling adds the part of the absence the
    // standing boost covers: 600 + 600 = 1200 with plenty left, 600 + 500 = 1100 when 500 remain.
    // The same covered time is taken off the boost, as in 999999 - 120 = 999879.
    const Case cases[] = {
        {"a short break changes nothing", 119, {standing, speed}, 119, {standing, speed}, false},
        {"two minutes end the timed boosts", 120, {standing, speed}, 240, {{gameEventType::ads, 999879, 999999}}, true},
        {"the standing boost doubles the covered part", 600, {standing}, 1200, {{gameEventType::ads, 999399, 999999}},
         true},
        {"an absence that exhausts the standing boost drops it", 600, {{gameEventType::ads, 500, 999999}}, 1100, {},
         true},
        {"without the standing boost nothing is doubled", 600, {speed}, 600, {}, true},
        {"a clock set back offers nothing", -3600, {standing, speed}, -3600, {standing, speed}, false},
    };
    for (const Case& c : cases) {
        GameMgr& g = returnAfter(c.absence, c.saved);
        const std::int64_t before = archive->lastOffLineTime;
        EXPECT_EQ(g.offLineSecond, c.absence) << c.what;
        EXPECT_EQ(g.offLineBuffSecond, c.offLineBuffSecond) << c.what;
        EXPECT_EQ(records(g), c.after) << c.what;
        // A settled absence moves the stamp up to about now, with one second allowed for
        // truncation. An absence that is not settled leaves the saved stamp as it was.
        if (c.stamped) EXPECT_GT(g.lastOffLineTime, before + (c.absence - 1) * GameDataUtils::TicksPerSecond) << c.what;
        else EXPECT_EQ(g.lastOffLineTime, before) << c.what << ": the next save stamps it";
    }
}

// A stamp from a clock set past 2262 reads as that time: coming back to now is a clock set back, not a reward.
TEST_F(OfflineEarnings, AStampFarInTheFutureOffersNothing) {
    // Signed 64-bit nanoseconds counted from 1970 run out in 2262, so this jump of about 8.6
    // billion seconds leads past what such a count can hold.
    const double toYear2300 = 274.0 * 365.25 * 86400;
    rt.clock().advanceSeconds(toYear2300);
    GameMgr& there = returnAfter(600);
    EXPECT_EQ(there.offLineSecond, 600) << "absences are measured in 2300 too";
    const std::int64_t stamp = there.lastOffLineTime;
    EXPECT_GT(stamp, GameDataUtils::TicksAt1970 + std::int64_t(toYear2300) * GameDataUtils::TicksPerSecond);
    rt.clock().advanceSeconds(-toYear2300);
    // The stamp is put into the archive directly and the state made with create(), since
    // returnAfter() would overwrite it.
    archive->lastOffLineTime = stamp;
    GameMgr& back = create();
    EXPECT_LT(back.offLineSecond, 0);
    EXPECT_EQ(back.lastOffLineTime, stamp) << "nothing was settled";
}

TEST_F(OfflineEarnings, DamagedStampsAndTimesDoNotOverflow) {
    struct Case {
        std::int64_t stamp;
        int standing;
    } cases[] = {{INT64_MIN, 999999}, {INT64_MIN, INT32_MIN}, {INT64_MIN, INT32_MAX}};
    // The earliest possible stamp makes the plain difference to now too large for 64 bits, and the
    // standing times sit at the ends of the int range, where adding or subtracting could wrap.
    for (const Case& c : cases) {
        archive->loginNum = 3;
        archive->lastOffLineTime = c.stamp;
        archive->buffLst = std::make_shared<BuffList>();
        archive->buffLst->push_back(std::make_shared<EventBuffInfo>(EventBuffInfo{gameEventType::ads, c.standing, 999999}));
        archive->buffLst->push_back(nullptr);
        GameMgr& g = create();
        EXPECT_EQ(g.offLineSecond, INT32_MAX) << "an absence too long to count is as long as can be";
        EXPECT_GE(g.offLineBuffSecond, g.offLineSecond) << c.standing;
        // The capped absence equals INT32_MAX, so a boost of exactly that length is not outlasted
        // and stays. The shorter one and the negative one are dropped.
        const bool kept = c.standing == INT32_MAX;
        EXPECT_EQ(g.buffLst->size(), kept ? 1u : 0u) << c.standing << ": the empty slot goes too";
    }
}

TEST_F(OfflineEarnings, TheRewardIsAQuarterOfTheBestUnlockedLinesIncome) {
    Config::enginRebirthList.assign(40, 0);
    GameMgr& g = returnAfter(600, {{gameEventType::ads, 999999, 999999}});
    // The argument is the number of seconds to pay for, so 600 is paid as 600 here even though the
    // standing boost is saved.
    EXPECT_EQ(g.getOffLineGold(600).ToString(),
              (GameMgr::getSellPrice(1, 1) * BigInteger(20 * 600) / BigInteger(240)).ToString())
        << "line 1 while it is the only one unlocked";
    EngineInfo* three = g.createEngineInfo(3);
    three->state = EngineInfo::kUnlocked;
    three->earnLv = 10;
    three->productivityLv = 5;
    g.createEngineInfo(4); // offered, still locked: not counted
    ASSERT_EQ(GameMgr::getSellPrice(3, 10).ToString(), "100000");
    EXPECT_EQ(g.getOffLineGold(g.offLineBuffSecond).ToString(), "22000000") << "600 s with the standing boost count 1200";
    g.engineDic->clear();
    EXPECT_EQ(g.getOffLineGold(600).ToString(), "0");
}

} // namespace
