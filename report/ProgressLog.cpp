/*
 * Keeps the times at which levels and lines were first reached, and writes them with the samples
 * and absence totals as one JSON object.
 */
#include "report/ProgressLog.h"

// Keeps the list strictly ascending by number, and the first time recorded stands. After 3,
// another 3 or a 2 is ignored; 5 is added, and a later 4 is then ignored too.
void ProgressLog::reach(std::vector<Reached>& list, int number, double played, double calendar) {
    if (!list.empty() && list.back().number >= number) return;
    list.push_back({number, played, calendar});
}

void ProgressLog::levelReached(int level, double played, double calendar) { reach(levels_, level, played, calendar); }
void ProgressLog::lineOpened(int line, double played, double calendar) { reach(lines_, line, played, calendar); }

namespace {

// The key names the number's field, so levels and lines share this code.
nlohmann::json reachedJson(const std::vector<ProgressLog::Reached>& list, const char* key) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& r : list) out.push_back({{key, r.number}, {"played", r.played}, {"calendar", r.calendar}});
    return out;
}

} // namespace

nlohmann::json ProgressLog::toJson() const {
    nlohmann::json samples = nlohmann::json::array();
    for (const auto& s : samples_)
        samples.push_back({{"played", s.played},
                           {"calendar", s.calendar},
                           {"level", s.level},
                           {"lines", s.lines},
                           {"gold", s.gold},
                           {"goldPerMinute", s.goldPerMinute}});
    // Each inner pair starts with a string, which makes nlohmann::json build an object from the
    // braces instead of an array.
    return {{"samples", samples},
            {"levels", reachedJson(levels_, "level")},
            {"lines", reachedJson(lines_, "line")},
            {"cutShort", cutShort_},
            {"awaySeconds", awaySeconds_},
            {"absences", absences_},
            {"linesInGame", linesInGame_}};
}
