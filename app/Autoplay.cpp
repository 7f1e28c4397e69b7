#include "app/Autoplay.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/GameBoot.h"
#include "driver/AutoPlayer.h"
#include "driver/Driver.h"
#include "engine/log/Log.h"
#include "report/Duration.h"
#include "report/ReportWriter.h"

namespace {

constexpr double kDefaultHours = 2;
constexpr unsigned kDefaultSeed = 1; // a run without --seed is the same run every time

// One line, rewritten in place every played minute.
void showProgress(const ProgressLog& log, double hours) {
    const auto& s = log.samples().back();
    std::cerr << "\rautoplay " << clockText(s.played) << " of " << clockText(hours * 3600) << " played, level " << s.level
              << ", " << s.lines << " lines, gold " << s.gold.size() << " digits   " << std::flush;
}

// Without --data-dir the player is new in a directory of its own, removed
// afterwards: a run never plays on from the last one, nor over a real save.
class FreshDataDir {
public:
    FreshDataDir() {
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) return;
        std::string name = (temp / "beltworks-autoplay-XXXXXX").string();
        if (mkdtemp(name.data())) path_ = name;
    }
    ~FreshDataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;
    const std::filesystem::path& path() const { return path_; } // empty when none could be made

private:
    std::filesystem::path path_;
};

// Plays, then writes the report if asked.
int play(const CommandLine& command) {
    // A long run would drown the progress line in the game's own info lines.
    if (engine::Log::minLevel() < engine::Log::Level::Warning) engine::Log::setMinLevel(engine::Log::Level::Warning);
    driver::Driver driver(runtimeOptions(command, true), bootFor(command));
    const double hours = command.hours.value_or(kDefaultHours);
    driver::AutoPlayer player(driver, {.hours = hours, .fast = command.fast, .progress = [hours](const ProgressLog& log) { showProgress(log, hours); }});
    const auto started = std::chrono::steady_clock::now();
    player.play();
    std::cerr << "\n";
    if (!command.report) return 0;
    const ReportWriter::Run run{std::string(command.fast ? "fast " : "") + "autoplay of " + clockText(hours * 3600) + " of play, seed " +
                                    std::to_string(*command.seed),
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
    std::string error;
    if (!ReportWriter::write(player.log(), run, *command.report, error)) {
        engine::Log::error("cannot write the autoplay report: " + error);
        return 1;
    }
    std::cerr << "report: " << (*command.report / "report.html").string() << "\n";
    return 0;
}

} // namespace

int runAutoplay(const CommandLine& command) {
    std::string error;
    // Hours of play are not spent on a report that cannot be written.
    if (command.report && !ReportWriter::prepare(*command.report, error)) {
        engine::Log::error("cannot write the autoplay report: " + error);
        return 1;
    }
    CommandLine run = command;
    run.seed = command.seed.value_or(kDefaultSeed);
    if (!run.dataDir.empty()) return play(run);
    const FreshDataDir fresh;
    if (fresh.path().empty()) {
        engine::Log::error("autoplay: cannot make a fresh data directory for a new player; give one with --data-dir");
        return 1;
    }
    run.dataDir = fresh.path();
    return play(run);
}
