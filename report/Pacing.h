#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/ProgressLog.h"

// The pacing goals of the level table, measured on one run (played time):
// the first level-up within about a minute, line 2 within three minutes, a
// new line every 5 to 20 minutes in the first two hours, the last line after
// 2 to 8 weeks (on the calendar, time away included), and no level more than
// four times as long as the one before it (unless that one was cut short).
struct Pacing {
    static constexpr double kFirstLevelUp = 75, kLineTwo = 180;
    static constexpr double kGapLow = 5 * 60, kGapHigh = 20 * 60, kEarlyGame = 2 * 3600;
    static constexpr double kMostLevelGrowth = 4;
    static constexpr double kWeek = 7 * 86400, kLastLineLow = 2 * kWeek, kLastLineHigh = 8 * kWeek;

    std::optional<double> firstLevelUp, lineTwo;   // played seconds
    std::vector<double> earlyLineGaps;             // between lines opened in the first two hours
    std::optional<double> lastLine;                // calendar seconds; none when the run ended before it
    double worstLevelGrowth = 0;                   // longest level over the one before it
    int worstLevelGrowthAt = 0;
    std::vector<std::pair<int, double>> levelSeconds; // played seconds spent in each finished level

    static Pacing of(const ProgressLog& log);
    // Each goal with its measure and whether it is met (null: the run ended before it could tell).
    nlohmann::json goals() const;
};
