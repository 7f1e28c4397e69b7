/*
 * Turns one run's ProgressLog into a JSON document and an HTML page and puts both in a directory.
 * The two builders each derive Pacing from the log and judge it by the goals of the run's profile,
 * so they agree when given the same log and Run. write guards the rest: it refuses a log without
 * levels or lines, checks the directory, then writes the JSON before the page. The file writer,
 * goals table and page head keep no state, so other reports can call them alone.
 */
#include "report/ReportWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "report/Duration.h"
#include "report/Pacing.h"
#include "report/SvgPlot.h"

namespace fs = std::filesystem;

// Closing before the check flushes the stream, so a full disk is caught as well as a file that
// could not be opened. An existing file is replaced, and binary mode keeps the line ends as given.
bool ReportWriter::writeFile(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) error = "cannot write " + file.string();
    return bool(out);
}

namespace {

// Each level or line from the moment it came, held to the end of the run.
SvgPlot::Points steps(const std::vector<ProgressLog::Reached>& reached, double end) {
    SvgPlot::Points points;
    for (const auto& r : reached) points.push_back({r.played / 3600, double(r.number)});
    // The last value is repeated at the end of the run, or the line would stop where that value
    // was reached. Level 3 reached at 7200 s in a run of 10800 s gives (2, 3) and (3, 3).
    if (!reached.empty()) points.push_back({end / 3600, double(reached.back().number)});
    return points;
}

std::string plots(const ProgressLog& log, const Pacing& pacing) {
    const double end = log.samples().empty() ? 0 : log.samples().back().played;
    const SvgPlot::Points level = steps(log.levels(), end), lines = steps(log.lines(), end);
    SvgPlot::Points perMinute, perLevel;
    for (const auto& s : log.samples()) perMinute.push_back({s.played / 3600, s.goldPerMinute});
    for (const auto& [lv, seconds] : pacing.levelSeconds) perLevel.push_back({double(lv), seconds / 60});
    SvgPlot levelPlot("Player level", "hours played", "level");
    levelPlot.addLine("level", "#d9822b", level, true);
    SvgPlot linePlot("Lines unlocked", "hours played", "lines");
    linePlot.addLine("lines", "#2b7bd9", lines, true);
    SvgPlot goldPlot("Gold earned per minute (log scale)", "hours played", "gold / minute", true);
    goldPlot.addLine("gold per minute", "#c9a227", perMinute);
    SvgPlot timePlot("Time spent in each level (log scale)", "level", "minutes played", true);
    timePlot.addBars("minutes", "#5aa55a", perLevel);
    return levelPlot.svg() + linePlot.svg() + goldPlot.svg() + timePlot.svg();
}

// Seconds as m:ss (h:mm:ss past an hour), ratios with two decimals.
std::string measured(const nlohmann::json& value, bool seconds) {
    if (value.is_null()) return "not reached";
    if (value.is_array()) {
        std::string out;
        // Elements go through the same rules as single values, so a null inside an array reads
        // "not reached" between its neighbours.
        for (const auto& v : value) out += (out.empty() ? "" : ", ") + measured(v, seconds);
        return out.empty() ? "none" : out;
    }
    const double v = value.get<double>();
    if (!seconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }
    const std::string d = durationText(v);
    // A leading "0:" is dropped, so a text such as 0:12:05 is shown as 12:05.
    return d.starts_with("0:") ? d.substr(2) : d;
}

// The result starts inside the class attribute that goalsTable leaves open: the class name, the
// closing quote and bracket, then the words. The class names must match the styles in pageHead.
std::string verdict(const nlohmann::json& met) {
    if (met.is_null()) return "open'>not reached in this run";
    return met.get<bool>() ? "yes'>yes" : "no'>no";
}

} // namespace

// Each goal must carry goal, measured, unit and met, since reading a missing key of a const json
// object is undefined.
std::string ReportWriter::goalsTable(const nlohmann::json& goals) {
    std::ostringstream o;
    o << "<table><tr><th>goal</th><th>measured</th><th>met</th></tr>\n";
    for (const auto& g : goals)
        o << "<tr><td>" << g["goal"].get<std::string>() << "</td><td>" << measured(g["measured"], g["unit"] == "seconds")
          << "</td><td class='" << verdict(g["met"]) << "</td></tr>\n";
    o << "</table>\n";
    return o.str();
}

namespace {

std::string linesTable(const ProgressLog& log) {
    std::ostringstream o;
    o << "<table><tr><th>line</th><th>opened at level</th><th>played</th><th>calendar (with time away)</th></tr>\n";
    for (const auto& line : log.lines()) {
        // Levels are stored in rising order, so the last one reached no later than the line is the
        // level it opened at. With level 2 at 60 s and level 3 at 200 s, a line opened at 150 s
        // gets level 2.
        int level = 1;
        for (const auto& l : log.levels())
            if (l.played <= line.played) level = l.number;
        o << "<tr><td>" << line.number << "</td><td>" << level << "</td><td>" << durationText(line.played) << "</td><td>"
          << durationText(line.calendar) << "</td></tr>\n";
    }
    o << "</table>\n";
    return o.str();
}

} // namespace

nlohmann::json ReportWriter::json(const ProgressLog& log, const Run& run) {
    nlohmann::json out = log.toJson();
    const Pacing pacing = Pacing::of(log);
    nlohmann::json perLevel = nlohmann::json::array();
    for (const auto& [lv, seconds] : pacing.levelSeconds) perLevel.push_back({{"level", lv}, {"played", seconds}});
    out["title"] = run.title;
    out["wallSeconds"] = run.wallSeconds;
    out["secondsPerLevel"] = perLevel;
    out["profile"] = run.profile;
    out["goals"] = pacing.goals(run.profile);
    return out;
}

// Needs at least one level and one line, because back() is read from both lists; write checks this
// before calling.
std::string ReportWriter::html(const ProgressLog& log, const Run& run) {
    const Pacing pacing = Pacing::of(log);
    const double played = log.samples().empty() ? 0 : log.samples().back().played;
    std::ostringstream o;
    o << pageHead();
    o << "<h1>Beltworks progression</h1>\n<p>" << run.title << ": " << durationText(played) << " played, "
      << durationText(log.awaySeconds()) << " away, " << log.levels().back().number << " levels, " << log.lines().back().number
      << " lines; the run took " << std::lround(run.wallSeconds) << " s.</p>\n";
    o << "<h2>Pacing goals</h2>\n" << goalsTable(pacing.goals(run.profile));
    o << "<h2>Plots</h2>\n" << plots(log, pacing);
    o << "<h2>When each line opens</h2>\n" << linesTable(log);
    o << "</body></html>\n";
    return o.str();
}

std::string ReportWriter::pageHead() {
    return "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>Beltworks progression</title>\n"
           "<style>body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;margin:12px 0}"
           "td,th{border:1px solid #ccc;padding:4px 10px;text-align:left}.yes{color:#1a7f37}.no{color:#c62828;font-weight:bold}"
           ".open{color:#777}svg{display:block;margin:10px 0}</style></head><body>\n";
}

bool ReportWriter::prepare(const fs::path& dir, std::string& error) {
    std::error_code ec;
    // A directory that already exists is no error here, and the error_code form reports a failure
    // without throwing.
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    // An existing directory may still refuse new files, so a probe file is written and removed.
    // Its own error text is then replaced by one that names the directory.
    const fs::path probe = dir / ".report-write-test";
    const bool writable = writeFile(probe, "", error);
    fs::remove(probe, ec);
    if (!writable) error = "cannot write in " + dir.string();
    return writable;
}

bool ReportWriter::write(const ProgressLog& log, const Run& run, const fs::path& dir, std::string& error) {
    if (log.levels().empty() || log.lines().empty()) {
        error = "the run recorded nothing (the game never reached its play scene)";
        return false;
    }
    // The chain stops at the first failure, which leaves its message in `error`. If only the page
    // fails, the new report.json stays behind.
    return prepare(dir, error) && writeFile(dir / "report.json", json(log, run).dump(1) + "\n", error) &&
           writeFile(dir / "report.html", html(log, run), error);
}
