#pragma once
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/ProgressLog.h"

// The pacing goals, stated once (the level table's comment repeats them):
// - every kind of player: the first level-up within a minute, line 2 within
//   three minutes and line 3 within ten minutes of play, no level started in
//   the first two hours of play longer than fifteen minutes, and never ten
//   minutes of play with nothing affordable;
// - the casual player: a new line every calendar day for the first fourteen
//   days, and the last line between day 30 and day 60;
// - the attentive player no more than three times as fast as one who never
//   watches a video, at any line.
// Measured on one run; across seeds, on the median of each measure.
struct Pacing {
    static constexpr double kFirstLevelUp = 60, kLineTwo = 180, kLineThree = 600;
    static constexpr double kEarlyGame = 2 * 3600, kLongestEarlyLevel = 15 * 60, kStall = 10 * 60;
    static constexpr double kDay = 86400;
    static constexpr int kDailyLineDays = 14;
    static constexpr double kLastLineLowDay = 30, kLastLineHighDay = 60;
    static constexpr double kMostLead = 3; // attentive over no-ads

    std::optional<double> firstLevelUp, lineTwo, lineThree; // played seconds
    double longestEarlyLevel = 0;                           // played seconds, of a level started in the first two hours
    int longestEarlyLevelAt = 0;
    double longestLevel = 0, longestLineWait = 0;           // played seconds, whole run
    double longestStall = 0;                                // played seconds with nothing affordable
    std::optional<int> daysWithoutLine;                     // of the first fourteen; none when the run ended sooner
    std::optional<double> lastLine;                         // calendar seconds
    std::map<int, double> linePlayed;                       // line → played seconds when it opened
    std::vector<std::pair<int, double>> levelSeconds;       // played seconds spent in each finished level

    static Pacing of(const ProgressLog& log);
    // The median of every measure over runs (a line's time over the runs that reached it).
    static Pacing median(const std::vector<Pacing>& runs);

    // Each goal that applies to the profile, with its measure and whether it is
    // met (null: the run ended before it could tell). `noAds` is the same
    // measure of the player who never watches a video, for the attentive's goal.
    nlohmann::json goals(std::string_view profile, const Pacing* noAds = nullptr) const;
    // The most any line came sooner to this player than to `slower`.
    static std::optional<double> lead(const Pacing& faster, const Pacing& slower);
};
