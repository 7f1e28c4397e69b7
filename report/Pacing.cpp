/*
 * Turns the log of one run into pacing measures and judges them against fixed limits. of() first
 * derives level lengths from the times levels were reached, then growth from those lengths, and
 * takes the line measures from the line list; goals() just compares and formats the results.
 */
#include "report/Pacing.h"

#include <algorithm>

Pacing Pacing::of(const ProgressLog& log) {
    Pacing p;
    const auto& levels = log.levels();
    // Level 3 reached at 100 s and level 4 at 160 s make level 3 last 60 s. A jump from 3 to 5
    // adds nothing, since the time cannot be split between the levels. Writing i + 1 < size avoids
    // the wrap of size - 1 on an empty list.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        if (levels[i + 1].number == levels[i].number + 1)
            p.levelSeconds.push_back({levels[i].number, levels[i + 1].played - levels[i].played});
    for (const auto& r : levels)
        if (r.number == 2) p.firstLevelUp = r.played;
    for (std::size_t i = 1; i < p.levelSeconds.size(); ++i) {
        const double before = p.levelSeconds[i - 1].second;
        // A level cut short would make a small divisor and overstate the growth of the next one.
        if (log.wasCutShort(p.levelSeconds[i - 1].first)) continue;
        const double growth = p.levelSeconds[i].second / before;
        // Strictly greater, so the earliest level keeps the place on a tie.
        if (growth > p.worstLevelGrowth) p.worstLevelGrowth = growth, p.worstLevelGrowthAt = p.levelSeconds[i].first;
    }
    const auto& lines = log.lines();
    for (const auto& r : lines) {
        if (r.number == 2) p.lineTwo = r.played;
        if (r.number == log.linesInGame()) p.lastLine = r.calendar;
    }
    // The time the later line opened decides: a gap that starts inside the first two hours but
    // ends after them is left out.
    for (std::size_t i = 2; i < lines.size(); ++i) // from line 2 to line 3 on
        if (lines[i].played <= kEarlyGame) p.earlyLineGaps.push_back(lines[i].played - lines[i - 1].played);
    return p;
}

nlohmann::json Pacing::goals() const {
    auto goal = [](const char* name, const char* unit, nlohmann::json measured, nlohmann::json met) {
        return nlohmann::json{{"goal", name}, {"unit", unit}, {"measured", std::move(measured)}, {"met", met}};
    };
    // all_of is true for an empty list, so without the first test a run with no gaps would meet
    // the goal.
    const bool gapsMet = !earlyLineGaps.empty() && std::all_of(earlyLineGaps.begin(), earlyLineGaps.end(), [](double g) {
        return g >= kGapLow && g <= kGapHigh;
    });
    return nlohmann::json::array({
        goal("first level-up within about a minute", "seconds", firstLevelUp ? nlohmann::json(*firstLevelUp) : nullptr,
             firstLevelUp && *firstLevelUp <= kFirstLevelUp),
        goal("line 2 within three minutes", "seconds", lineTwo ? nlohmann::json(*lineTwo) : nullptr, lineTwo && *lineTwo <= kLineTwo),
        goal("a new line every 5 to 20 minutes in the first two hours", "seconds", earlyLineGaps, gapsMet),
        goal("the last line after weeks rather than days (2 to 8 weeks, time away included)", "seconds",
             lastLine ? nlohmann::json(*lastLine) : nullptr,
             lastLine ? nlohmann::json(*lastLine >= kLastLineLow && *lastLine <= kLastLineHigh) : nullptr),
        goal("no level more than four times as long as the one before it", "ratio", worstLevelGrowth,
             worstLevelGrowth <= kMostLevelGrowth),
    });
}
