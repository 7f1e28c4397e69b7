#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameMgr.h"
#include "tests/platform/AnalyticsLog.h"
#include "driver/Driver.h"
#include "tests/support/ShippedGame.h"

namespace {

// The whole game as `beltworks sim` boots it, on one data directory across launches.
class AnalyticsSession : public ::testing::Test {
protected:
    void toPlay() {
        for (int frames = 0; !GameMgr::getInst() && frames < 600; ++frames) driver.frames(1);
        ASSERT_NE(GameMgr::getInst(), nullptr);
    }
    std::vector<std::string> events() { return AnalyticsLog().newEvents(data.path / "analytics.jsonl"); }

    shippedgame::PlatformScope platform; // outlives the driver
    testsupport::TempDataDir data;
    driver::Driver driver{shippedgame::options(data), shippedgame::boot};
};

TEST_F(AnalyticsSession, AReturningPlayerPastTheTutorialReportsTheLoginDay) {
    toPlay();
    EXPECT_TRUE(events().empty()) << "a first launch reports no login day";
    GameMgr::getInst()->guideIndex = 5; // the tutorial is behind this player
    driver.restart();                   // quitting saves it
    driver.moveClock(24 * 3600);
    driver.restart();
    toPlay();
    const auto sent = events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "Day1Start_PlayerLevel:0"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "Day1Start_UnlockLine:0"), sent.end());
}

} // namespace
