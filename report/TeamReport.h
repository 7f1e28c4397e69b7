#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/ProgressLog.h"

// The report across kinds of players: every profile's runs (one per seed)
// side by side, judged by the median of each measure. DIR/report.json holds
// the numbers, DIR/report.html the plots of level and lines against calendar
// days for every profile, the pacing goals per profile, and what each kind
// of player did (videos, events, resets, offline earnings, waits, stalls).
class TeamReport {
public:
    using Runs = std::map<std::string, std::vector<ProgressLog>>; // profile → its seeds' runs

    static nlohmann::json json(const Runs& runs, const std::string& title);
    static std::string html(const Runs& runs, const std::string& title);
    static bool write(const Runs& runs, const std::string& title, const std::filesystem::path& dir, std::string& error);
    // Whether every goal of every profile is met (what `sim` exits with).
    static bool allMet(const nlohmann::json& report);
};
