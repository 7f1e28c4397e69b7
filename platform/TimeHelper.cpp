/*
 * Converts between frames, wall-clock instants and local readings. The current time comes from the
 * engine's clock; a local time is that instant shifted by the zone's offset, so it must not be
 * mixed with GetTimeStamp values, which stay in UTC.
 */
#include "platform/TimeHelper.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/time/WallClock.h"

using namespace std::chrono;

int TimeHelper::TotalCaculateLogicFrameCount(float duration) {
    // Single precision on purpose: 60 * 0.1f rounds to exactly 6 frames in float.
    return static_cast<int>(std::ceil(GameIndex * duration));
}

std::int64_t TimeHelper::GetTimeStamp() { return engine::Runtime::get().clock().nowMillis(); }

TimeHelper::LocalTime TimeHelper::toLocal(system_clock::time_point instant) {
    std::time_t t = system_clock::to_time_t(instant);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_gmtoff is the offset east of UTC at this instant, daylight saving included: at +2 hours,
    // noon becomes 14:00. It is added to the original instant because time_t has dropped the
    // fraction of a second.
    return LocalTime(instant.time_since_epoch() + duration_cast<Duration>(seconds(tm.tm_gmtoff)));
}

TimeHelper::LocalTime TimeHelper::GetCurrentTime() { return toLocal(engine::Runtime::get().clock().now()); }

TimeHelper::LocalTime TimeHelper::CaculateFinishTime(Duration span) { return GetCurrentTime() + span; }

// Division truncates toward zero: 1999 ms gives 1, and a stamp in the future gives zero or a
// negative count.
int TimeHelper::CaculateGapTime(std::int64_t span) { return static_cast<int>((GetTimeStamp() - span) / 1000); }

TimeHelper::LocalTime TimeHelper::GetTime(std::string_view timeStamp) {
    // The text is a tick count once seven zeros are appended, so it must be a
    // plain integer whose tick value fits 64 bits.
    std::string ticksText = std::string(timeStamp) + "0000000";
    std::int64_t ticks = 0;
    auto [end, ec] = std::from_chars(ticksText.data(), ticksText.data() + ticksText.size(), ticks);
    // "90" becomes 900000000 ticks of 100 ns, which is 90 s. The end check refuses "12x", and ec
    // reports overflow. Empty text leaves just the zeros, so it gives the epoch without a warning.
    if (ec != std::errc() || end != ticksText.data() + ticksText.size()) {
        engine::Log::warn("TimeHelper.GetTime: not a number of seconds: " + engine::Log::quote(timeStamp));
        return LocalTime{};
    }
    return LocalTime(duration_cast<Duration>(duration<std::int64_t, std::ratio<1, 10000000>>(ticks)));
}

int TimeHelper::ConvertDateTimeInt(LocalTime time) {
    return static_cast<int>(duration_cast<seconds>(time.time_since_epoch()).count());
}
