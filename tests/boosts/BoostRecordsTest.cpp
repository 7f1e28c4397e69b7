/*
 * Tests the boost records, the usage counters and the line resets on the game state alone, with no
 * floor or panel built. The list of records is shared with the archive, so what a test adds or
 * removes is what a save would hold. Records are handed out as raw pointers while the list owns
 * them, and lookup and removal go by that pointer. Resets report to the floor through a seam,
 * which a small recorder fills here.
 */
#include "core/FloorSeam.h"
#include "core/GameDataUtils.h"
#include "engine/scene/Seam.h"
#include "save/EventBuffInfo.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::GameMgrFixture;

class BoostRecords : public GameMgrFixture {};

TEST_F(BoostRecords, OnlyTheEventKindsOneToThreeMakeTimedRecords) {
    GameMgr& g = create();
    // The range runs past both ends of the valid kinds, so 0 and 4 to 7 must each return null and
    // add nothing.
    for (int kind = 0; kind <= 7; ++kind) {
        const auto type = static_cast<gameEventType>(kind);
        EventBuffInfo* made = g.createBuff(type);
        if (kind >= 1 && kind <= 3) {
            ASSERT_NE(made, nullptr) << kind;
            // A new record starts with its full 60 seconds left of 60.
            EXPECT_EQ(*made, (EventBuffInfo{type, 60, 60}));
        } else {
            EXPECT_EQ(made, nullptr) << kind;
        }
    }
    EXPECT_EQ(g.buffLst->size(), 3u);
    // This compares the two shared pointers, not their contents; an equal copy would fail, because
    // later changes would not reach the save.
    EXPECT_EQ(g.buffLst, archive->buffLst) << "the save writes the same list";
}

TEST_F(BoostRecords, TheStandingBoostIsFoundAndRemovedByRecord) {
    GameMgr& g = create();
    EventBuffInfo* gift = g.createBuff(gameEventType::mysteriousGift);
    EventBuffInfo* standing = g.createBuffByAds(999999);
    // The one argument fills both the time left and the total time.
    EXPECT_EQ(*standing, (EventBuffInfo{gameEventType::ads, 999999, 999999}));
    EXPECT_EQ(g.getEventBuffByType(gameEventType::ads), standing);
    EXPECT_EQ(g.getEventBuffByType(gameEventType::virusAccelerate), nullptr);
    g.removeBuff(standing);
    g.removeBuff(standing); // already gone: nothing happens
    EXPECT_EQ(g.getEventBuffByType(gameEventType::ads), nullptr);
    ASSERT_EQ(g.buffLst->size(), 1u);
    // Comparing addresses shows that the gift is still the same record, not merely one with equal
    // values.
    EXPECT_EQ(g.buffLst->front().get(), gift);
}

TEST_F(BoostRecords, CountersCountTheFiveEventKindsAndSurviveARelaunch) {
    GameMgr& g = create();
    // Each kind is added as many times as its own number, so two counters swapped by mistake would
    // show up as wrong values. Kind 0 is added zero times.
    for (int kind = 0; kind <= 6; ++kind)
        for (int times = 0; times < kind; ++times) g.addBuffNum(static_cast<gameEventType>(kind));
    EXPECT_EQ(g.virusAccelerateNum, 1);
    EXPECT_EQ(g.superAccelerateNum, 4);
    EXPECT_EQ(g.mysteriousStatueNum, 5);
    EXPECT_EQ(g.getBuffNum(gameEventType::productivityAccelerate), 2);
    EXPECT_EQ(g.getBuffNum(gameEventType::ads), 0) << "the standing boost is never counted";
    EXPECT_EQ(g.getBuffNum(gameEventType::none), 0);
    // From here on the new game state is used, and its counters can only come from what was saved.
    GameMgr& again = relaunch();
    for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(again.getBuffNum(static_cast<gameEventType>(kind)), kind);
}

TEST_F(BoostRecords, ResetReturnsTheLevelsAndCountsUpToThree) {
    GameMgr& g = create();
    EngineInfo* line = g.getEngineInfo(1);
    // Stands in for the floor and keeps the refresh calls in the order they arrive.
    struct Floor : FloorSeam {
        void updateEngine(int id, BeltUpType type) override { refreshed.push_back({id, type}); }
        std::vector<std::pair<int, BeltUpType>> refreshed;
    } floor;
    // Declared after the recorder, so the binding is released before the recorder it points to is
    // destroyed.
    engine::Seam<FloorSeam>::Scoped bound{&floor};
    auto& refreshed = floor.refreshed;
    for (int reset = 1; reset <= 4; ++reset) {
        // The previous reset took the levels down to 1, so they are raised again to make every
        // round a real change.
        line->earnLv = line->productivityLv = line->beltLv = 100;
        g.ResetEngine(1);
        EXPECT_EQ(line->earnLv + line->productivityLv + line->beltLv, 3);
        // Over four rounds the line's count goes 1, 2, 3, 3 while the total goes 1, 2, 3, 4.
        EXPECT_EQ(line->resetCount, std::min(reset, 3));
        EXPECT_EQ(g.totalResetCount, reset) << "every reset counts in the total";
    }
    // Four resets with three refreshes each. The fourth refreshes the line too, although its count
    // has stopped at 3.
    ASSERT_EQ(refreshed.size(), 12u);
    // The order within one reset is belt, earnings, production.
    EXPECT_EQ(refreshed[0], (std::pair<int, BeltUpType>{1, BeltUpType::beltSpeed}));
    EXPECT_EQ(refreshed[1].second, BeltUpType::earn);
    EXPECT_EQ(refreshed[2].second, BeltUpType::productivity);
    g.ResetEngine(9); // no such line: logged, nothing changes
    EXPECT_EQ(g.totalResetCount, 4);
}

} // namespace
