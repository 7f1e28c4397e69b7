/*
 * Records how far a simulated player got and converts that record to and from JSON. levelReached
 * and lineOpened both feed reach, which keeps each list in strictly rising order, and toJson and
 * fromJson carry the lists, samples and totals across. The key names are shared between the two
 * conversions, so a change to one needs the same change in the other.
 */
#include "report/ProgressLog.h"

// Only a number above the last one is added, so reporting the same level again keeps the time it
// was first reached. After 3, a second 3 or a 2 is ignored, while a 5 is accepted and 4 stays
// absent.
void ProgressLog::reach(std::vector<Reached>& list, int number, double played, double calendar) {
    if (!list.empty() && list.back().number >= number) return;
    list.push_back({number, played, calendar});
}

void ProgressLog::levelReached(int level, double played, double calendar) { reach(levels_, level, played, calendar); }
void ProgressLog::lineOpened(int line, double played, double calendar) { reach(lines_, line, played, calendar); }

namespace {

// The number is stored under a key chosen by the caller, "level" or "line", and fromJson looks it
// up by that same word.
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
    // offlineShare is worked out while writing and is not read back: 25 offline of 100 earned
    // gives 0.25. With nothing earned it is 0, which avoids a division by zero.
    return {{"samples", samples},
            {"levels", reachedJson(levels_, "level")},
            {"lines", reachedJson(lines_, "line")},
            {"cutShort", cutShort_},
            {"awaySeconds", awaySeconds_},
            {"absences", absences_},
            {"linesInGame", linesInGame_},
            {"earnedGold", earnedGold_},
            {"tally",
             {{"videos", tally_.videos},
              {"eventsSeen", tally_.eventsSeen},
              {"eventsTaken", tally_.eventsTaken},
              {"eventsMissed", tally_.eventsMissed},
              {"resets", tally_.resets},
              {"rebirths", tally_.rebirths},
              {"offlineCollections", tally_.offlineCollections},
              {"offlineGold", tally_.offlineGold},
              {"offlineShare", earnedGold_ > 0 ? tally_.offlineGold / earnedGold_ : 0.0},
              {"stalls", tally_.stalls},
              {"longestStall", tally_.longestStall},
              {"sessions", tally_.sessions}}}};
}

// Keys read with at() are required, and a missing one throws.
ProgressLog ProgressLog::fromJson(const nlohmann::json& j) {
    ProgressLog log;
    for (const auto& s : j.at("samples"))
        log.samples_.push_back({s.at("played"), s.at("calendar"), s.at("level"), s.at("lines"), s.at("gold"), s.at("goldPerMinute")});
    // The entries are appended directly, without the filter in reach, so the order found in the
    // JSON is kept as it is.
    for (const auto& r : j.at("levels")) log.levels_.push_back({r.at("level"), r.at("played"), r.at("calendar")});
    for (const auto& r : j.at("lines")) log.lines_.push_back({r.at("line"), r.at("played"), r.at("calendar")});
    log.cutShort_ = j.at("cutShort").get<std::vector<int>>();
    log.awaySeconds_ = j.at("awaySeconds");
    log.absences_ = j.at("absences");
    log.linesInGame_ = j.at("linesInGame");
    // A log without this key is still accepted and reads as 0.
    log.earnedGold_ = j.value("earnedGold", 0.0);
    // The tally may be absent as a whole, leaving its default values, but once present it must
    // hold each key read below.
    if (const auto t = j.find("tally"); t != j.end()) {
        Tally& k = log.tally_;
        k.videos = t->at("videos"), k.eventsSeen = t->at("eventsSeen"), k.eventsTaken = t->at("eventsTaken");
        k.eventsMissed = t->at("eventsMissed"), k.resets = t->at("resets"), k.rebirths = t->at("rebirths");
        k.offlineCollections = t->at("offlineCollections"), k.offlineGold = t->at("offlineGold");
        k.stalls = t->at("stalls"), k.longestStall = t->at("longestStall"), k.sessions = t->at("sessions");
    }
    return log;
}
