#pragma once
#include <filesystem>
#include <string>

#include "report/ProgressLog.h"

// The progression report of one autoplay run: DIR/report.json with the run's
// numbers and the pacing goals, and DIR/report.html, one self-contained page
// with the same numbers drawn as SVG plots and tables.
class ReportWriter {
public:
    struct Run {
        std::string title;  // what was played, for the page heading
        std::string profile = "attentive"; // which player's goals apply
        double wallSeconds = 0;
    };
    // Makes `dir` and checks a file can be written in it; false with `error` set otherwise.
    static bool prepare(const std::filesystem::path& dir, std::string& error);
    // False with `error` set when a file could not be written.
    static bool write(const ProgressLog& log, const Run& run, const std::filesystem::path& dir, std::string& error);
    static nlohmann::json json(const ProgressLog& log, const Run& run);
    static std::string html(const ProgressLog& log, const Run& run);

    // Shared with the report across players.
    static bool writeFile(const std::filesystem::path& file, const std::string& text, std::string& error);
    static std::string goalsTable(const nlohmann::json& goals);
    static std::string pageHead();
};
