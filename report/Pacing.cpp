/*
 * Condenses a run's ProgressLog into pacing measures and judges them against the goals. of
 * measures one run, median merges several runs into one Pacing of the same shape, and goals turns
 * either into JSON. lead compares two players line by line for the goal that needs a second run.
 * Optional measures stay empty when a run never got that far, and that emptiness is carried
 * through the median to the JSON.
 */
#include "report/Pacing.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes a copy because it sorts. The list must not be empty: for n = 0 the even branch would index
// before the start. The values 4, 1, 3, 2 give (2 + 3) / 2 = 2.5.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Collects the measure from the runs that have it and gives up when they are fewer than half. Of
// four runs, two values are enough and one is not.
template <class T>
std::optional<double> medianOf(const std::vector<Pacing>& runs, T get) {
    std::vector<double> values;
    for (const Pacing& run : runs)
        if (const std::optional<double> v = get(run)) values.push_back(*v);
    // A measure most runs never reached has no median.
    if (values.size() * 2 < runs.size() || values.empty()) return std::nullopt;
    return medianOf(values);
}

nlohmann::json orNull(const std::optional<double>& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); }

} // namespace

Pacing Pacing::of(const ProgressLog& log) {
    Pacing p;
    const auto& levels = log.levels();
    // A level's length is the gap to the next entry, so the last level reached, which has no end,
    // is left out.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const double seconds = levels[i + 1].played - levels[i].played;
        // Only neighbouring numbers count as one finished level. If the log goes from level 4 to
        // 6, the gap enters the longest times but not levelSeconds.
        if (levels[i + 1].number == levels[i].number + 1) p.levelSeconds.push_back({levels[i].number, seconds});
        p.longestLevel = std::max(p.longestLevel, seconds);
        // The start decides whether a level is early: one begun at 7100 s and ended at 8200 s
        // counts with its full 1100 s. The strict comparison keeps the first of equally long
        // levels.
        if (levels[i].played < kEarlyGame && seconds > p.longestEarlyLevel)
            p.longestEarlyLevel = seconds, p.longestEarlyLevelAt = levels[i].number;
    }
    for (const auto& r : levels)
        if (r.number == 2) p.firstLevelUp = r.played;
    const auto& lines = log.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& r = lines[i];
        p.linePlayed[r.number] = r.played;
        if (r.number == 2) p.lineTwo = r.played;
        if (r.number == 3) p.lineThree = r.played;
        // This measure is in calendar time, unlike the played times around it, because its goal is
        // set in days.
        if (r.number == log.linesInGame()) p.lastLine = r.calendar;
        if (i > 0) p.longestLineWait = std::max(p.longestLineWait, r.played - lines[i - 1].played);
    }
    const double calendarEnd = log.samples().empty() ? 0 : log.samples().back().calendar;
    // The days can be judged once the run covers all fourteen (1,209,600 s) or once the last line
    // is open, since no later day can then lack a line.
    if (p.lastLine || calendarEnd >= kDailyLineDays * kDay) {
        int missing = 0;
        for (int day = 0; day < kDailyLineDays; ++day) {
            // Days are half-open, so a line opened at exactly 86400 s belongs to day 1, not day 0.
            const bool opened = std::any_of(lines.begin(), lines.end(), [&](const ProgressLog::Reached& r) {
                return r.calendar >= day * kDay && r.calendar < (day + 1) * kDay;
            });
            // Days that begin after the last line opened are not missing. If it opened midway
            // through day 5, days 6 to 13 are excused.
            const bool allOpen = p.lastLine && *p.lastLine < day * kDay;
            if (!opened && !allOpen) ++missing;
        }
        p.daysWithoutLine = missing;
    }
    p.longestStall = log.tally().longestStall;
    return p;
}

Pacing Pacing::median(const std::vector<Pacing>& runs) {
    Pacing m;
    if (runs.empty()) return m;
    m.firstLevelUp = medianOf(runs, [](const Pacing& r) { return r.firstLevelUp; });
    m.lineTwo = medianOf(runs, [](const Pacing& r) { return r.lineTwo; });
    m.lineThree = medianOf(runs, [](const Pacing& r) { return r.lineThree; });
    m.lastLine = medianOf(runs, [](const Pacing& r) { return r.lastLine; });
    // Wraps plain numbers as optionals so they can share the median above. Every run supplies a
    // value and runs is not empty here, so the fallback 0 is not reached.
    auto plain = [&](auto get) { return medianOf(runs, [&](const Pacing& r) { return std::optional<double>(get(r)); }).value_or(0); };
    m.longestEarlyLevel = plain([](const Pacing& r) { return r.longestEarlyLevel; });
    m.longestLevel = plain([](const Pacing& r) { return r.longestLevel; });
    m.longestLineWait = plain([](const Pacing& r) { return r.longestLineWait; });
    m.longestStall = plain([](const Pacing& r) { return r.longestStall; });
    // An even number of runs can give a half, which lround takes away from zero: 1 and 2 give 1.5,
    // stored as 2.
    if (const auto days = medianOf(runs, [](const Pacing& r) {
            return r.daysWithoutLine ? std::optional<double>(*r.daysWithoutLine) : std::nullopt;
        }))
        m.daysWithoutLine = static_cast<int>(std::lround(*days));
    std::map<int, std::vector<double>> lines;
    for (const Pacing& r : runs)
        for (auto [line, at] : r.linePlayed) lines[line].push_back(at);
    // The same half rule as for the single measures: with five runs, a line needs three that
    // opened it.
    for (auto& [line, times] : lines)
        if (times.size() * 2 >= runs.size()) m.linePlayed[line] = medianOf(times);
    return m;
}

std::optional<double> Pacing::lead(const Pacing& faster, const Pacing& slower) {
    std::optional<double> most;
    for (auto [line, at] : faster.linePlayed) {
        const auto other = slower.linePlayed.find(line);
        if (line < 2 || other == slower.linePlayed.end() || at <= 0) continue;
        // A line opened at 100 s by the faster player and at 250 s by the slower gives 2.5. With
        // no line to compare, the result stays empty.
        most = std::max(most.value_or(0), other->second / at);
    }
    return most;
}

nlohmann::json Pacing::goals(std::string_view profile, const Pacing* noAds) const {
    auto goal = [](const char* name, const char* unit, nlohmann::json measured, nlohmann::json met) {
        return nlohmann::json{{"goal", name}, {"unit", unit}, {"measured", std::move(measured)}, {"met", std::move(met)}};
    };
    // A measure that is missing counts as not met here, while the goals tied to a profile below
    // give null instead.
    auto within = [](const std::optional<double>& v, double most) { return v ? nlohmann::json(*v <= most) : nlohmann::json(false); };
    // The limits differ at the edge: a level of exactly 900 s still passes, but a stall of exactly
    // 600 s fails.
    nlohmann::json out = nlohmann::json::array({
        goal("first level-up within a minute of play", "seconds", orNull(firstLevelUp), within(firstLevelUp, kFirstLevelUp)),
        goal("line 2 within three minutes of play", "seconds", orNull(lineTwo), within(lineTwo, kLineTwo)),
        goal("line 3 within ten minutes of play", "seconds", orNull(lineThree), within(lineThree, kLineThree)),
        goal("no level in the first two hours longer than fifteen minutes of play", "seconds", longestEarlyLevel,
             longestEarlyLevel <= kLongestEarlyLevel),
        goal("never ten minutes of play with nothing affordable", "seconds", longestStall, longestStall < kStall),
    });
    if (profile == "casual") {
        out.push_back(goal("a new line every calendar day for the first fourteen days (days without one)", "count",
                           daysWithoutLine ? nlohmann::json(*daysWithoutLine) : nullptr,
                           daysWithoutLine ? nlohmann::json(*daysWithoutLine == 0) : nullptr));
        // Both ends are included, from 2,592,000 to 5,184,000 calendar seconds.
        out.push_back(goal("the last line between day 30 and day 60", "seconds", orNull(lastLine),
                           lastLine ? nlohmann::json(*lastLine >= kLastLineLowDay * kDay && *lastLine <= kLastLineHighDay * kDay)
                                    : nullptr));
    }
    if (profile == "attentive" && noAds) {
        const auto most = lead(*this, *noAds);
        out.push_back(goal("no more than three times as fast as a player who never watches a video, at any line", "ratio",
                           orNull(most), most ? nlohmann::json(*most <= kMostLead) : nullptr));
    }
    return out;
}
