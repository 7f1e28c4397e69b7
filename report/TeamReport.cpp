/*
 * Condenses many runs per player profile into medians and writes them as JSON and as an HTML page.
 * Two kinds of median are used: Pacing::median merges the pacing of a profile's runs before its
 * goals are judged, while the counts and plots take the median of each figure on its own. json
 * does the judging, and html calls it again for its tables but draws the plots from the logs
 * directly. Profiles come out in the key order of the map.
 */
#include "report/TeamReport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "report/Duration.h"
#include "report/Pacing.h"
#include "report/ReportWriter.h"
#include "report/SvgPlot.h"

namespace {

// Picked by position modulo the table's size, so a seventh profile shares the first one's colour.
constexpr const char* kColours[] = {"#d9822b", "#2b7bd9", "#5aa55a", "#8e44ad", "#c62828", "#555555"};

// Takes a copy because it sorts. An even count averages the two middle values: {4, 1, 3, 2} gives
// 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The median over seeds, with the lowest and highest.
nlohmann::json spread(std::vector<double> v) {
    // Null marks a profile without runs, and cell shows it as a dash; a zero would look like a
    // measurement.
    if (v.empty()) return nullptr;
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return {{"median", median(v)}, {"min", *lo}, {"max", *hi}};
}

template <class Get>
nlohmann::json over(const std::vector<ProgressLog>& logs, Get get) {
    std::vector<double> v;
    for (const ProgressLog& log : logs) v.push_back(get(log));
    return spread(std::move(v));
}

// The number reached by a calendar time (a level or a line count).
int reachedBy(const std::vector<ProgressLog::Reached>& list, double calendar) {
    // A time before the first entry still gives that entry's number; only an empty list gives 0.
    // The list is in rising order, so the last match is the highest number reached.
    int n = list.empty() ? 0 : list.front().number;
    for (const auto& r : list)
        if (r.calendar <= calendar) n = r.number;
    return n;
}

double calendarEnd(const ProgressLog& log) { return log.samples().empty() ? 0 : log.samples().back().calendar; }

// Median over seeds of what was reached, day by day, while most runs still go on.
SvgPlot::Points byDay(const std::vector<ProgressLog>& logs, bool lines) {
    // The curve runs to the end of the longest run.
    double end = 0;
    for (const ProgressLog& log : logs) end = std::max(end, calendarEnd(log));
    SvgPlot::Points points;
    // Runs longer than four days are sampled every quarter day, shorter ones every hour. A run of
    // five days gives 21 points, both ends included.
    const double step = end > 4 * Pacing::kDay ? Pacing::kDay / 4 : 3600;
    for (double t = 0; t <= end; t += step) {
        std::vector<double> v;
        // Clamping the time to the run's own end holds a shorter run at its last value, so every
        // run counts in every point and the median does not jump when one ends.
        for (const ProgressLog& log : logs)
            v.push_back(reachedBy(lines ? log.lines() : log.levels(), std::min(t, calendarEnd(log))));
        points.push_back({t / Pacing::kDay, median(v)});
    }
    return points;
}

nlohmann::json counts(const std::vector<ProgressLog>& logs) {
    using T = ProgressLog::Tally;
    // Takes a pointer to a Tally member, so int and double counters share one path to a median
    // over the runs.
    auto tally = [&](auto field) { return over(logs, [&](const ProgressLog& l) { return double(l.tally().*field); }); };
    return {
        {"videos", tally(&T::videos)},
        {"eventsSeen", tally(&T::eventsSeen)},
        {"eventsTaken", tally(&T::eventsTaken)},
        {"eventsMissed", tally(&T::eventsMissed)},
        {"resets", tally(&T::resets)},
        {"rebirths", tally(&T::rebirths)},
        {"offlineCollections", tally(&T::offlineCollections)},
        {"offlineShare", over(logs, [](const ProgressLog& l) { return l.earnedGold() > 0 ? l.tally().offlineGold / l.earnedGold() : 0; })},
        {"longestLevelWait", over(logs, [](const ProgressLog& l) { return Pacing::of(l).longestLevel; })},
        {"longestLineWait", over(logs, [](const ProgressLog& l) { return Pacing::of(l).longestLineWait; })},
        {"stalls", tally(&T::stalls)},
        {"sessions", tally(&T::sessions)},
        {"level", over(logs, [](const ProgressLog& l) { return double(l.levels().empty() ? 0 : l.levels().back().number); })},
        {"lines", over(logs, [](const ProgressLog& l) { return double(l.lines().empty() ? 0 : l.lines().back().number); })},
        {"played", over(logs, [](const ProgressLog& l) { return l.samples().empty() ? 0 : l.samples().back().played; })},
        {"calendar", over(logs, calendarEnd)},
    };
}

// Numbers that are not times get three significant digits. A share is a fraction turned into a
// percentage with two, so 0.1234 reads "12 %".
std::string cell(const nlohmann::json& s, bool seconds, bool share = false) {
    if (s.is_null()) return "-";
    auto one = [&](double v) {
        if (seconds) return durationText(v);
        std::ostringstream o;
        o.precision(share ? 2 : 3);
        o << (share ? v * 100 : v) << (share ? " %" : "");
        return o.str();
    };
    return one(s["median"]) + " <small>(" + one(s["min"]) + " to " + one(s["max"]) + ")</small>";
}

} // namespace

nlohmann::json TeamReport::json(const Runs& runs, const std::string& title) {
    // All medians are built before any goal is judged, because the goals of each profile may be
    // compared with those of "no-ads", wherever it falls in the order.
    std::map<std::string, Pacing> medians;
    for (const auto& [profile, logs] : runs) {
        std::vector<Pacing> each;
        for (const ProgressLog& log : logs) each.push_back(Pacing::of(log));
        medians[profile] = Pacing::median(each);
    }
    // Without a "no-ads" profile the goals get a null pointer. The iterator stays valid below,
    // since the lookups by profile find keys that are already in the map.
    const auto noAds = medians.find("no-ads");
    nlohmann::json profiles = nlohmann::json::object();
    for (const auto& [profile, logs] : runs) {
        nlohmann::json lines = nlohmann::json::array();
        for (auto [line, at] : medians[profile].linePlayed) lines.push_back({{"line", line}, {"played", at}});
        profiles[profile] = {
            {"seeds", logs.size()},
            {"goals", medians[profile].goals(profile, noAds == medians.end() ? nullptr : &noAds->second)},
            {"counts", counts(logs)},
            {"linesPlayed", lines},
            {"lastLineDay", medians[profile].lastLine ? nlohmann::json(*medians[profile].lastLine / Pacing::kDay) : nullptr},
        };
    }
    return {{"title", title}, {"profiles", profiles}, {"allMet", allMet({{"profiles", profiles}})}};
}

// A goal whose `met` is null, meaning not reached, counts as not met. A report with no profiles or
// no goals gives true.
bool TeamReport::allMet(const nlohmann::json& report) {
    for (const auto& [name, profile] : report.at("profiles").items())
        for (const auto& g : profile.at("goals"))
            if (!g.at("met").is_boolean() || !g.at("met").get<bool>()) return false;
    return true;
}

std::string TeamReport::html(const Runs& runs, const std::string& title) {
    const nlohmann::json j = json(runs, title);
    std::ostringstream o;
    o << ReportWriter::pageHead() << "<h1>Beltworks pacing across players</h1>\n<p>" << title << ". Every figure is the median over the seeds, "
      << "with the lowest and highest in brackets. "
      << (j["allMet"].get<bool>() ? "Every goal is met for every player." : "<b class='no'>Some goals are not met.</b>") << "</p>\n";
    SvgPlot levels("Player level by calendar day (median over seeds)", "days", "level");
    SvgPlot lines("Lines unlocked by calendar day (median over seeds)", "days", "lines");
    int c = 0;
    for (const auto& [profile, logs] : runs) {
        // The colour is chosen once per profile, so it means the same player in both plots.
        const std::string colour = kColours[c++ % std::size(kColours)];
        levels.addLine(profile, colour, byDay(logs, false), true);
        lines.addLine(profile, colour, byDay(logs, true), true);
    }
    o << levels.svg() << lines.svg();
    for (const auto& [profile, p] : j["profiles"].items()) {
        o << "<h2>" << profile << " (" << p["seeds"] << " seeds)</h2>\n" << ReportWriter::goalsTable(p["goals"]);
        const auto& k = p["counts"];
        o << "<table><tr><th>what the player did</th><th>median (lowest to highest)</th></tr>\n";
        // The first of each pair must be a key that counts() writes, because the lookup below is
        // on a const object; a new row needs an entry in both places.
        const std::pair<const char*, const char*> rows[] = {
            {"played", "played"}, {"calendar", "on the calendar"}, {"level", "level reached"}, {"lines", "lines reached"},
            {"sessions", "sessions"}, {"videos", "videos watched"}, {"eventsSeen", "events seen"}, {"eventsTaken", "events taken"},
            {"eventsMissed", "events missed"}, {"resets", "line resets"}, {"rebirths", "rebirths"},
            {"offlineCollections", "offline earnings collected"}, {"offlineShare", "share of gold from offline earnings"},
            {"longestLevelWait", "longest wait for a level (played)"}, {"longestLineWait", "longest wait for a line (played)"},
            {"stalls", "stalls (ten minutes with nothing affordable)"}};
        for (auto [key, label] : rows) {
            const std::string_view name = key;
            const bool seconds = name == "played" || name == "calendar" || name.starts_with("longest");
            o << "<tr><td>" << label << "</td><td>" << cell(k[key], seconds, name == "offlineShare") << "</td></tr>\n";
        }
        o << "</table>\n";
    }
    o << "</body></html>\n";
    return o.str();
}

bool TeamReport::write(const Runs& runs, const std::string& title, const std::filesystem::path& dir, std::string& error) {
    // The directory is checked before the medians are computed, so an unwritable one fails early.
    return ReportWriter::prepare(dir, error) &&
           ReportWriter::writeFile(dir / "report.json", json(runs, title).dump(1) + "\n", error) &&
           ReportWriter::writeFile(dir / "report.html", html(runs, title), error);
}
