#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What `beltworks` was asked to do, parsed from argv.
struct CommandLine {
    enum class Mode { Play, Sim, Save, Help };
    Mode mode = Mode::Help;

    std::filesystem::path dataDir;                 // empty: the default data directory
    std::optional<unsigned> seed;
    bool demo = false;                             // the engine showcase instead of the game
    std::optional<std::string> ads;                // desktop rewarded videos: "never" or "instant"
    std::optional<bool> eu;                        // the desktop SDK's answer to "is this an EU user?"
    // play
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> quitAfter;               // seconds of wall time
    // sim
    std::optional<double> seconds;
    std::optional<int> frames;
    std::optional<std::filesystem::path> script;
    bool dumpUi = false;
    bool dumpState = false;
    bool autoplay = false;                         // an attentive player plays the game
    std::optional<double> hours;                   // autoplay: game hours to play (default 2)
    std::optional<std::filesystem::path> report;   // autoplay: directory for report.html and report.json
    bool fast = false;                             // autoplay: statistical floor, long frames
    std::optional<std::string> player;             // autoplay: a player profile's name, or "all"
    std::optional<int> seeds;                      // autoplay: seeds 1..N, each in a process of its own
    std::optional<double> days;                    // autoplay: calendar days at most
    // save
    std::string saveAction;                        // show, check or edit
    std::optional<std::filesystem::path> saveFile; // empty for show: the data directory's save
    std::vector<std::string> sets;                 // edit: FIELD=VALUE, in order
    std::optional<std::filesystem::path> out;      // edit: where to write (default: over FILE)

    // Throws std::invalid_argument with a message for the user.
    static CommandLine parse(const std::vector<std::string>& args);
    static const char* usage();
};
