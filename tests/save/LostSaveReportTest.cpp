#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "tests/platform/AnalyticsLog.h"
#include "tests/support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;

// A save lost or damaged between two launches of the shipped game is
// reported at the next start, before any progress (and tutorial step) exists.
class LostSaveReportTest : public ::testing::Test {
protected:
    LostSaveReportTest() : game_(shippedgame::options(data_), shippedgame::boot) {
        game_.seconds(4);
        game_.quitGame(); // saves, and marks that a save was read on this device
    }
    std::vector<std::string> eventsOfNextStart() {
        AnalyticsLog log;
        log.newEvents(data_.path / "analytics.jsonl");
        game_.restart();
        game_.seconds(4);
        return log.newEvents(data_.path / "analytics.jsonl");
    }
    static bool has(const std::vector<std::string>& events, const std::string& prefix) {
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }

    testsupport::TempDataDir data_;
    shippedgame::PlatformScope platform_;
    driver::Driver game_;
};

TEST_F(LostSaveReportTest, AMissingSaveIsReported) {
    game_.restart(); // a second launch reads the save: the marker is set
    game_.seconds(4);
    game_.quitGame();
    for (const char* name : {"AAAA", "AAAA.bak", "AAAA.tmp"}) fs::remove(data_.path / name);
    EXPECT_TRUE(has(eventsOfNextStart(), "SaveArchiveError:LostSave"));
}

TEST_F(LostSaveReportTest, AnUnreadableSaveIsReported) {
    std::ofstream(data_.path / "AAAA", std::ios::binary | std::ios::trunc) << "not a save";
    EXPECT_TRUE(has(eventsOfNextStart(), "SaveDeserializeObjectError:"));
}

} // namespace
