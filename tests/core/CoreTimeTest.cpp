/*
 * Checks the day strings, tick counts, second stamps and elapsed-time log of the core time
 * helpers. The fixture pins the local zone to UTC and owns the runtime whose clock the helpers
 * read. A test first places or advances that clock, then compares a helper's answer with a date
 * worked out separately. Real time still runs between the two steps, so the near checks carry a
 * tolerance.
 */
#include "CoreTestSupport.h"
#include "core/GameDataUtils.h"
#include "platform/TimeHelper.h"
#include "core/TimerCounter.h"

using namespace std::chrono;

namespace {

using coretest::LogCapture;

class CoreTime : public ::testing::Test {
protected:
    // Members are built before this body, so the zone is set after the runtime exists but before a
    // test asks for a local day.
    CoreTime() { coretest::useUtc(); }
    engine::Runtime rt;
};

TEST_F(CoreTime, LocalDayStringsAndTicksFollowTheMovedClock) {
    coretest::setClock(rt, sys_days(year(2000) / 1 / 1), hours(0));
    EXPECT_EQ(GameDataUtils::getCurDayString(), "20000101");
    // 2000-01-01 00:00 is 630822816000000000 ticks after 0001-01-01.
    EXPECT_NEAR(double(GameDataUtils::getCurTicks()), 630822816000000000.0, 1e7);
    // The same instant in seconds: 630822816000000000 ticks at 10000000 a second. Both checks
    // allow one second.
    EXPECT_NEAR(GameDataUtils::getCurDayTotalSeconds(), 63082281600.0, 1.0);
    // One second back from midnight must change day, month and year together.
    rt.clock().advanceSeconds(-1);
    EXPECT_EQ(GameDataUtils::getCurDayString(), "19991231");
    coretest::setClock(rt, sys_days(year(2024) / 2 / 29), hours(13));
    EXPECT_EQ(GameDataUtils::getCurDayString(), "20240229");
    EXPECT_EQ(GameDataUtils::parseDayString("20240229"), TimeHelper::LocalTime(local_days(year(2024) / 2 / 29).time_since_epoch()));
    // 2023 is not a leap year, so a well-formed string can still name no date.
    EXPECT_FALSE(GameDataUtils::parseDayString("20230229"));
    EXPECT_FALSE(GameDataUtils::parseDayString("2024-2-9"));
    // A 64-bit nanosecond count around 1970 reaches only from 1677 to 2262; these days lie outside
    // it and must be refused, not wrapped.
    for (const char* outsideTheClock : {"10201114", "16770101", "22630101", "99991231"})
        EXPECT_FALSE(GameDataUtils::parseDayString(outsideTheClock)) << outsideTheClock;
    EXPECT_TRUE(GameDataUtils::parseDayString("17000101"));
}

// Ticks come from the clock without its nanosecond count, so they stay right
// past 2262 and end at the last tick of 9999 rather than wrapping.
TEST_F(CoreTime, TicksHoldEveryYearASaveCanStore) {
    // Built from whole days in integers, so the expected value never passes through the clock
    // under test.
    const auto ticksAt = [](sys_days day) {
        return GameDataUtils::TicksAt1970 +
               std::int64_t(day.time_since_epoch().count()) * 86400 * GameDataUtils::TicksPerSecond;
    };
    struct Case {
        sys_days day;
        std::int64_t ticks;
    };
    for (const Case c : {Case{sys_days(year(2026) / 12 / 31), ticksAt(sys_days(year(2026) / 12 / 31))},
                         Case{sys_days(year(2263) / 1 / 1), ticksAt(sys_days(year(2263) / 1 / 1))},
                         Case{sys_days(year(9999) / 12 / 31), ticksAt(sys_days(year(9999) / 12 / 31))},
                         Case{sys_days(year(12000) / 1 / 1), GameDataUtils::MaxTicks},
                         Case{sys_days(year(0) / 1 / 1), 0}}) {
        SCOPED_TRACE(int(year_month_day(c.day).year()));
        // The target below is measured from the real time, so the offset of the case before must
        // go first or the two would add up.
        rt.clock().reset();
        // Subtracted in seconds because the year 9999 does not fit the system clock's own
        // nanosecond count.
        const auto target = duration_cast<seconds>(c.day.time_since_epoch()) - duration_cast<seconds>(system_clock::now().time_since_epoch());
        rt.clock().advanceSeconds(double(target.count()));
        EXPECT_NEAR(double(GameDataUtils::getCurTicks()), double(c.ticks), 2e7);
        EXPECT_GE(GameDataUtils::getCurTicks(), 0);
        EXPECT_LE(GameDataUtils::getCurTicks(), GameDataUtils::MaxTicks);
    }
}

TEST_F(CoreTime, StampsGapsAndEpochSeconds) {
    std::int64_t stamp = TimeHelper::GetTimeStamp();
    rt.clock().advanceSeconds(5.5);
    EXPECT_EQ(TimeHelper::CaculateGapTime(stamp), 5) << "whole seconds, truncated";
    EXPECT_EQ(TimeHelper::ConvertDateTimeInt(TimeHelper::GetTime("86400")), 86400);
    EXPECT_EQ(TimeHelper::GetTime("86400"), TimeHelper::LocalTime(local_days(year(1970) / 1 / 2).time_since_epoch()));
    auto finish = TimeHelper::CaculateFinishTime(minutes(10));
    // Ten minutes are 600000 ms; the 50 ms cover the time between the two clock readings.
    EXPECT_NEAR(double(duration_cast<milliseconds>(finish - TimeHelper::GetCurrentTime()).count()), 600000.0, 50.0);
    LogCapture log;
    EXPECT_EQ(TimeHelper::ConvertDateTimeInt(TimeHelper::GetTime("soon")), 0);
    EXPECT_TRUE(log.contains("not a number of seconds"));
}

TEST_F(CoreTime, TimerCounterLogsElapsedMilliseconds) {
    TimerCounter timer("load");
    rt.clock().advance(milliseconds(250));
    // Opened after the timer is built, so the count of one line covers Log() alone.
    LogCapture log;
    timer.Log();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::Log::Level::Warning);
    // The prefix stops at 25, so 250 to 259 ms pass and a few real milliseconds do no harm.
    EXPECT_EQ(log.lines[0].text.rfind("Invoke:load 耗时:25", 0), 0u) << log.lines[0].text;
    EXPECT_TRUE(log.lines[0].text.ends_with("毫秒"));
}

} // namespace
