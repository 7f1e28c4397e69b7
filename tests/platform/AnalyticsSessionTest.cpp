#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/BuildSettings.h"
#include "content/scenes/StartupScenes.h"
#include "core/GameMgr.h"
#include "platform/DesktopPlatform.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/Driver.h"

namespace {

// The whole game as `beltworks sim` boots it, on one data directory across launches.
class AnalyticsSession : public ::testing::Test {
protected:
    static engine::RuntimeOptions options(const testsupport::TempDataDir& data) {
        engine::RuntimeOptions o = data.options();
        o.assetsDir = BELTWORKS_BUILD_ASSETS_DIR;
        return o;
    }
    static void boot(engine::Runtime& rt) {
        DesktopPlatform::boot(rt, DesktopSdkSettings{}, false);
        StartupScenes::boot(rt);
    }

    void toPlay() {
        for (int frames = 0; !GameMgr::getInst() && frames < 600; ++frames) driver.frames(1);
        ASSERT_NE(GameMgr::getInst(), nullptr);
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        std::ifstream in(data.path / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line).value("event", ""));
        return out;
    }

    testsupport::TempDataDir data;
    support::Driver driver{options(data), boot};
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
