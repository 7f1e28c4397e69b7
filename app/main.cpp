/*
 * Sets the log level, parses the arguments and hands over to the run function of the chosen mode,
 * whose result becomes the exit status. A command line that cannot be parsed gives status 2 with
 * the usage on stderr. Fonts are installed only for the modes that go on past save.
 */
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Play.h"
#include "app/SaveCommand.h"
#include "app/Sim.h"
#include "engine/backend/sdl/EmojiPainter.h"
#include "engine/backend/sdl/FontMetrics.h"
#include "engine/log/Log.h"

namespace {

// BELTWORKS_LOG=debug|info|warning|error sets how much of the log is written.
void logLevelFromEnvironment() {
    const char* wanted = std::getenv("BELTWORKS_LOG");
    if (!wanted) return;
    // Comparing with levelName() keeps the accepted words the same as the logger's own. The match
    // is exact, and the first one ends the function.
    for (auto level : {engine::Log::Level::Debug, engine::Log::Level::Info, engine::Log::Level::Warning, engine::Log::Level::Error})
        if (std::string_view(wanted) == engine::Log::levelName(level)) return engine::Log::setMinLevel(level);
    std::cerr << "beltworks: BELTWORKS_LOG=" << wanted << " is not debug, info, warning or error; ignored\n";
}

} // namespace

int main(int argc, char** argv) {
    logLevelFromEnvironment();
    CommandLine command;
    try {
        command = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "beltworks: " << e.what() << "\n" << CommandLine::usage();
        return 2;
    }
    // Leaves before the font objects below are made, as the save actions use none of them.
    if (command.mode == CommandLine::Mode::Save) return runSave(command, std::cout, std::cerr);
    // Labels fit their boxes with the window's fonts, and items are drawn from
    // the emoji font, in `sim` as in `play`.
    engine::FontMetrics metrics;
    engine::EmojiPainter emoji;
    engine::TextMetrics::install(&metrics);
    engine::GlyphPainter::install(&emoji);
    // Locals are destroyed in reverse order, so this one, declared last, clears both installed
    // pointers while metrics and emoji still exist. Declared before them, it would leave the
    // pointers dangling for a moment on each return.
    struct Uninstall {
        ~Uninstall() {
            engine::TextMetrics::install(nullptr);
            engine::GlyphPainter::install(nullptr);
        }
    } uninstall;
    switch (command.mode) {
    case CommandLine::Mode::Play: return runPlay(command);
    case CommandLine::Mode::Sim: return runSim(command);
    // Save has returned above and is listed to keep the switch complete. Help leaves the switch
    // and prints the usage on stdout with status 0.
    case CommandLine::Mode::Save:
    case CommandLine::Mode::Help: break;
    }
    std::cout << CommandLine::usage();
    return 0;
}
