#include "app/Play.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "app/GameBoot.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlAudioOutput.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/log/Log.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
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

} // namespace

int runPlay(const CommandLine& command) {
    const engine::RuntimeOptions options = runtimeOptions(command, false);
    engine::Runtime runtime(options);
    std::unique_ptr<engine::SdlBackend> window;
    try {
        window = std::make_unique<engine::SdlBackend>(engine::SdlBackend::settingsFor(options));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("cannot open the game window: ") + e.what());
        return 1;
    }
    runtime.setBackend(window.get());
    engine::SdlAudioOutput speakers;
    runtime.audio().setOutput(&speakers);
    // Minimised or hidden is a phone app in the background: no frames until restored.
    window->setLifecycleHandlers(
        [&] {
            speakers.pauseAll();
            runtime.setPaused(true);
        },
        [&] {
            runtime.setPaused(false);
            speakers.resumeAll();
        },
                                 [&](bool focused) { runtime.notifyFocus(focused); });
    catchStopSignals();
    bootFor(command)(runtime);

    const auto started = Clock::now();
    auto last = started;
    while (!runtime.quitRequested() && !stopSignal) {
        if (command.quitAfter && secondsSince(started) >= *command.quitAfter) break;
        if (window->paused()) {
            window->pollEvents(runtime);
            std::this_thread::sleep_for(kPausedPoll);
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kLongestFrame);
        last = now;
        runtime.frame(dt);
        const double spare = kFrameSeconds - secondsSince(now);
        if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
    }

    int status = 0;
    if (command.screenshot && !window->saveScreenshot(*command.screenshot)) {
        engine::Log::error("could not write the screenshot " + command.screenshot->string());
        status = 1;
    }
    runtime.notifyQuit();
    runtime.audio().setOutput(nullptr);
    return status;
}
