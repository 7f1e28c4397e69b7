#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/GameBoot.h"
#include "driver/AutoPlayer.h"
#include "driver/Driver.h"
#include "engine/log/Log.h"
#include "report/ReportWriter.h"

namespace {

constexpr double kDefaultHours = 2;

std::string clock(double seconds) {
    const long s = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// One line, rewritten in place every played minute.
void showProgress(const ProgressLog& log, double hours) {
    const auto& s = log.samples().back();
    std::cerr << "\rautoplay " << clock(s.played) << " of " << clock(hours * 3600) << " played, level " << s.level
              << ", " << s.lines << " lines, gold " << s.gold.size() << " digits   " << std::flush;
}

} // namespace

int runAutoplay(const CommandLine& command) {
    // A long run would drown the progress line in the game's own info lines.
    if (engine::Log::minLevel() < engine::Log::Level::Warning) engine::Log::setMinLevel(engine::Log::Level::Warning);
    driver::Driver driver(runtimeOptions(command, true), bootFor(command));
    const double hours = command.hours.value_or(kDefaultHours);
    driver::AutoPlayer player(driver, {.hours = hours, .fast = command.fast, .progress = [hours](const ProgressLog& log) { showProgress(log, hours); }});
    const auto started = std::chrono::steady_clock::now();
    player.play();
    std::cerr << "\n";
    if (!command.report) return 0;
    const ReportWriter::Run run{std::string(command.fast ? "fast " : "") + "autoplay of " + clock(hours * 3600) + " of play",
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
    std::string error;
    if (!ReportWriter::write(player.log(), run, *command.report, error)) {
        engine::Log::error("cannot write the autoplay report: " + error);
        return 1;
    }
    std::cerr << "report: " << (*command.report / "report.html").string() << "\n";
    return 0;
}
