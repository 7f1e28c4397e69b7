#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TimeHelper.h"

// Local date and time as the game rules use it, and the integer cell reader
// of the tables.
class GameDataUtils {
public:
    // .NET-style ticks: 100 ns since 0001-01-01 00:00, the unit of saved times.
    static constexpr std::int64_t TicksPerSecond = 10000000;
    static constexpr std::int64_t TicksAt1970 = 621355968000000000;
    // The last tick of 9999-12-31, the latest time .NET's date holds.
    static constexpr std::int64_t MaxTicks = 3155378975999999999;

    // Local date as "yyyyMMdd"; equal strings mean the same day.
    static std::string getCurDayString();
    static std::string dayString(TimeHelper::LocalTime time);
    // Local midnight of a "yyyyMMdd" day string, or nothing for bad text.
    static std::optional<TimeHelper::LocalTime> parseDayString(std::string_view day);
    // The device's local time in ticks, within 0 to MaxTicks whatever the clock says.
    static std::int64_t getCurTicks();
    static double getCurDayTotalSeconds();

    // A table cell as a 32-bit integer; absent or bad cells read as 0.
    static int ReadInt(const std::string* cell);
    static int ReadInt(std::string_view cell);
    // The strict form, for columns that must hold a number.
    static bool TryReadInt(std::string_view cell, int& out);
};
