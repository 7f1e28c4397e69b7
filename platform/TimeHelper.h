#pragma once
#include <chrono>
#include <cstdint>
#include <string_view>

// The logic frame clock and the wall-clock helpers. "Now" is the engine's
// wall clock, which tests move; local times are wall-clock readings of the
// device's time zone.
class TimeHelper {
public:
    using Duration = std::chrono::system_clock::duration;
    using LocalTime = std::chrono::local_time<Duration>;

    static constexpr int GameIndex = 60; // logic frames per second

    // Frames for a delay in seconds, rounded up.
    static int TotalCaculateLogicFrameCount(float duration);
    // Milliseconds since 1970-01-01 UTC.
    static std::int64_t GetTimeStamp();
    static LocalTime GetCurrentTime();
    static LocalTime CaculateFinishTime(Duration span);
    // Whole seconds since a GetTimeStamp value.
    static int CaculateGapTime(std::int64_t span);
    // Local 1970-01-01 plus a count of whole seconds given as text; bad text
    // logs and gives the epoch itself.
    static LocalTime GetTime(std::string_view timeStamp);
    // Whole seconds from local 1970-01-01 to `time`.
    static int ConvertDateTimeInt(LocalTime time);

    static LocalTime toLocal(std::chrono::system_clock::time_point instant);
};
