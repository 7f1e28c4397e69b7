/*
 * Runs eight lines side by side for minutes of game time and checks that items keep their route
 * and sales don't dry up. run() builds the floor, lets it settle, then gives each line a
 * RouteWatch that is stepped after every frame and read at the end.
 */
#include <memory>
#include <vector>

#include "tests/floor/FloorFixture.h"
#include "tests/floor/RouteWatch.h"

using namespace floortest;

namespace {

class FloorLongRun : public FloorFixture {
protected:
    // Eight lines at full production, all shown, watched for `minutes` of game time.
    void run(int minutes) {
        std::vector<LineSetup> all;
        for (int id = 1; id <= 8; ++id) all.push_back({id, 1, id == 1 ? 100 : 13 * id, 2 + 12 * (id - 1)});
        // Eight table levels bring eight lines, so no ninth is offered.
        build(all, 8);
        seconds(30);
        for (auto& [id, l] : floor->allEngines) l->node().setActive(true);
        rt.frames(1);
        std::vector<std::unique_ptr<RouteWatch>> watches;
        for (auto& [id, l] : floor->allEngines) watches.push_back(std::make_unique<RouteWatch>(*l));
        for (long f = 0; f < 60L * 60 * minutes; ++f) {
            rt.frames(1);
            for (auto& w : watches) w->frame();
        }
        // Lines were switched on by hand above, and none may have been switched off since.
        for (auto& [id, l] : floor->allEngines) EXPECT_TRUE(l->node().activeSelf()) << id;
        for (std::size_t i = 0; i < watches.size(); ++i) {
            // i + 1 is the line's number only as long as allEngines iterates by id from 1.
            for (const auto& fault : watches[i]->faults) ADD_FAILURE() << "line " << i + 1 << ": " << fault;
            EXPECT_GT(watches[i]->sales, 60 * minutes) << "line " << i + 1 << " keeps flowing";
        }
    }
};

} // namespace

TEST_F(FloorLongRun, EightShownLinesKeepFlowingForTenMinutes) { run(10); }

// The full hour; run by hand: --gtest_also_run_disabled_tests --gtest_filter='*FloorLongRun*Hour*'
TEST_F(FloorLongRun, DISABLED_EightShownLinesKeepFlowingForAnHour) { run(60); }
