#include <gtest/gtest.h>

#include "save/SaveHealth.h"
#include "tests/engine/storage/TempDataDir.h"

namespace {

using engine::Log;

// A save fails once a minute for as long as the disk stays full: the log
// hears of each kind of failure once per stretch, and of the recovery.
TEST(SaveHealthTest, LogsEachKindOnceAndTheRecovery) {
    testsupport::LogCapture log(Log::Level::Info);
    SaveHealth health;
    EXPECT_FALSE(health.failing());
    for (const char* error : {"cannot write /d/AAAA.tmp: No space left on device", "cannot write /d/AAAA.tmp: No space left on device",
                              "cannot create /d/AAAA.tmp: Read-only file system", "cannot sync /d/AAAA.tmp: No space left on device"})
        health.failed(error);
    EXPECT_TRUE(health.failing());
    EXPECT_EQ(health.failedSaves(), 4);
    EXPECT_EQ(health.lastReason(), "No space left on device");
    EXPECT_EQ(log.lines.size(), 2u) << "one line per kind";
    EXPECT_TRUE(log.contains(Log::Level::Error, "Read-only file system"));

    health.succeeded();
    EXPECT_FALSE(health.failing());
    EXPECT_TRUE(log.contains(Log::Level::Info, "saving works again after 4 failed save(s)"));
    log.lines.clear();
    health.succeeded();
    EXPECT_TRUE(log.lines.empty()) << "a save that works is no news";
    health.failed("cannot write /d/AAAA.tmp: No space left on device");
    EXPECT_TRUE(log.contains(Log::Level::Error, "No space left")) << "a new stretch is logged again";
}

} // namespace
