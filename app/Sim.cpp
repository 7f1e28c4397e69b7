#include "app/Sim.h"

#include <fstream>
#include <iostream>

#include "app/GameBoot.h"
#include "engine/log/Log.h"
#include "tests/support/Driver.h"
#include "tests/support/UiDump.h"

namespace {

nlohmann::json runtimeState(engine::Runtime& rt) {
    return {{"frame", rt.time().frameCount()},
            {"time", rt.time().time()},
            {"scene", rt.scenes().activeScene().name()},
            {"paused", rt.paused()}};
}

} // namespace

int runSim(const CommandLine& command) {
    support::Driver driver(runtimeOptions(command, true), bootGame);
    if (command.script) {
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
    if (!driver.quit()) {
        if (command.frames) driver.frames(*command.frames);
        else if (command.seconds) driver.seconds(*command.seconds);
        else if (!command.script) driver.seconds(1);
    }
    if (driver.quit()) {
        if (command.dumpUi || command.dumpState) engine::Log::warn("the game quit; nothing to dump");
        return 0;
    }
    if (command.dumpUi)
        for (const auto& row : support::dumpUi(driver.runtime())) std::cout << row.dump() << '\n';
    if (command.dumpState) std::cout << runtimeState(driver.runtime()).dump() << '\n';
    return 0;
}
