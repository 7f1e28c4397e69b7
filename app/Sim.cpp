/*
 * Runs the game without a window for a script, a number of frames or a time, then prints the dumps
 * asked for and returns the exit status. The steps are ordered: the script first, then any further
 * frames, then the tests for a game that quit or could not load, and the dumps last, on a game
 * known to be running. Dumps go to stdout and the helpers' complaints to stderr, so the output can
 * be piped.
 */
#include "app/Sim.h"

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/GameBoot.h"
#include "platform/DesktopSdkCommands.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "engine/log/Log.h"
#include "driver/Driver.h"
#include "driver/UiDump.h"

namespace {

// Long enough to pass the loading screen (at least 100 frames) into the play scene.
constexpr double kDefaultSeconds = 3;

// The start-up stopped for good: the loader could not read a table.
bool cannotStart() {
    const GameDataMgr* data = GameDataMgr::getInst();
    // No GameDataMgr means there is no load error to report, so this is not counted as a failed
    // start.
    if (!data || data->loadError().empty()) return false;
    std::cerr << "beltworks: the game cannot start: " << data->loadError() << '\n';
    return true;
}

bool dumpState(engine::Runtime& rt) {
    const GameMgr* game = GameMgr::getInst();
    if (!game) {
        std::cerr << "beltworks: no game state yet: scene '" << rt.scenes().activeScene().name()
                  << "' is active; the game state is made with the play scene 'GameMainScreen'\n";
        return false;
    }
    std::cout << game->toJson().dump() << '\n';
    return true;
}

} // namespace

int runSim(const CommandLine& command) {
    // Branches off before a driver is built, because autoplay makes its own with its own seed and
    // data directory.
    if (command.autoplay) return runAutoplay(command);
    driver::Driver driver(runtimeOptions(command, true), bootFor(command));
    // Has to be added before the script runs, since the script may use it. The showcase boots
    // without the desktop SDK and does not get the command.
    if (!command.demo) driver.addCommand("ads", DesktopSdkCommands::ads);
    if (command.script) {
        // A script that cannot be opened gives status 2; one that opens but fails while running
        // gives 1.
        std::ifstream in(*command.script);
        if (!in) {
            engine::Log::error("cannot read script '" + command.script->string() + "'");
            return 2;
        }
        try {
            driver.runScript(in);
        } catch (const std::exception& e) {
            engine::Log::error(command.script->string() + ": " + e.what());
            return 1;
        }
    }
    // A script may have quit the game already. --frames and --seconds run on top of a script; a
    // script alone leaves the game where it ended. With none of them the default is 3 s, or 180
    // frames at 1/60 s.
    if (!driver.quit()) {
        if (command.frames) driver.frames(*command.frames);
        else if (command.seconds) driver.seconds(*command.seconds);
        else if (!command.script) driver.seconds(kDefaultSeconds);
    }
    // Asked again because the frames just run may have quit the game as well.
    if (driver.quit()) {
        if (command.dumpUi || command.dumpState) engine::Log::warn("the game quit; nothing to dump");
        return 0;
    }
    // Comes before the dumps and does not depend on them, so a failed load gives status 1 even
    // when no dump was asked for.
    if (cannotStart()) return 1;
    if (command.dumpUi)
        for (const auto& row : driver::dumpUi(driver.runtime())) std::cout << row.dump() << '\n';
    if (command.dumpState && !dumpState(driver.runtime())) return 1;
    return 0;
}
