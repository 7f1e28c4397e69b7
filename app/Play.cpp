#include "app/Play.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <thread>

#include "app/GameBoot.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlAudioOutput.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/log/Log.h"
#include "driver/Driver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
constexpr double kLongestFrame = 0.1; // a hitch (a dragged window) must not jump the game ahead
constexpr auto kPausedPoll = std::chrono::milliseconds(50);

std::atomic<bool> stopSignal{false};
extern "C" void onStopSignal(int) { stopSignal = true; }

// SIGINT and SIGTERM end the game as closing the window does: with a save.
void catchStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A script in the window: the driver's frames, shown at 60 a second.
bool runScript(driver::Driver& driver, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::error("cannot read script '" + file.string() + "'");
        return false;
    }
    auto next = Clock::now();
    driver.setFrameHook([&next] {
        next += kFrame;
        std::this_thread::sleep_until(next);
    });
    try {
        driver.runScript(in);
    } catch (const std::exception& e) {
        engine::Log::error(file.string() + ": " + e.what());
        return false;
    }
    driver.setFrameHook(nullptr);
    return true;
}

// The player's loop: real frame times, paused while the window is minimised.
void playUntilClosed(engine::Runtime& runtime, engine::SdlBackend& window, const CommandLine& command,
                     Clock::time_point started) {
    auto last = Clock::now();
    while (!runtime.quitRequested() && !stopSignal) {
        if (command.quitAfter && secondsSince(started) >= *command.quitAfter) break;
        if (window.paused()) {
            window.pollEvents(runtime);
            std::this_thread::sleep_for(kPausedPoll);
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kLongestFrame);
        last = now;
        runtime.frame(dt);
        std::this_thread::sleep_until(now + kFrame);
    }
}

} // namespace

int runPlay(const CommandLine& command) {
    const engine::RuntimeOptions options = runtimeOptions(command, false);
    std::unique_ptr<engine::SdlBackend> window;
    try {
        window = std::make_unique<engine::SdlBackend>(engine::SdlBackend::settingsFor(options));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("cannot open the game window: ") + e.what());
        return 1;
    }
    engine::SdlAudioOutput speakers;
    const auto boot = bootFor(command);
    // The driver owns the game's runtime (so scripts and restarts work in the window too).
    driver::Driver driver(options, [&](engine::Runtime& rt) {
        rt.setBackend(window.get());
        rt.audio().setOutput(&speakers);
        boot(rt);
    });
    // Minimised or hidden is a phone app in the background: no frames until restored.
    window->setLifecycleHandlers(
        [&] {
            speakers.pauseAll();
            driver.runtime().setPaused(true);
        },
        [&] {
            driver.runtime().setPaused(false);
            speakers.resumeAll();
        },
        [&](bool focused) { driver.runtime().notifyFocus(focused); });
    catchStopSignals();

    const auto started = Clock::now();
    if (command.script && !runScript(driver, *command.script)) return 1;
    if (driver.quit()) return 0;
    playUntilClosed(driver.runtime(), *window, command, started);

    int status = 0;
    if (command.screenshot && !window->saveScreenshot(*command.screenshot)) {
        engine::Log::error("could not write the screenshot " + command.screenshot->string());
        status = 1;
    }
    return status;
}
