#include "app/Play.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "app/GameBoot.h"
#include "app/web/PageInspector.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlAudioOutput.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/web/PageLifecycle.h"
#include "engine/backend/web/PersistedFolder.h"
#include "engine/log/Log.h"
#include "driver/Driver.h"

// `play` in the browser: the page's animation frames drive the game. The
// browser owns the loop, so main() returns and everything the game needs
// lives on the heap for as long as the page does.
namespace {

constexpr double kLongestFrame = 0.1; // a stalled tab must not jump the game ahead
constexpr double kFlushSeconds = 2;   // how often the saved files go to the browser's storage

struct WebGame {
    engine::RuntimeOptions options;
    std::unique_ptr<engine::SdlBackend> window;
    engine::SdlAudioOutput speakers;
    std::unique_ptr<driver::Driver> driver;
    double lastFrame = 0;
    double sinceFlush = 0;
};

WebGame* game = nullptr;

void frame(void*) {
    engine::Runtime& runtime = game->driver->runtime();
    const double now = emscripten_get_now() / 1000.0;
    const double dt = std::clamp(now - game->lastFrame, 0.0, kLongestFrame);
    game->lastFrame = now;
    if (game->window->paused()) {
        game->window->pollEvents(runtime);
        return;
    }
    const double before = emscripten_get_now();
    runtime.frame(dt);
    PageInspector::frameTook(emscripten_get_now() - before);
    // The autosave writes to the page's memory; the browser's storage gets it soon after.
    game->sinceFlush += dt;
    if (game->sinceFlush >= kFlushSeconds) {
        game->sinceFlush = 0;
        engine::web::PersistedFolder::flush();
    }
    if (runtime.quitRequested()) {
        // A page cannot close itself: the game stops where it is, saved.
        game->driver.reset();
        engine::web::PersistedFolder::flush();
        emscripten_cancel_main_loop();
    }
}

// Hidden is a phone app in the background: it saves, and the files are
// handed to the browser before this returns. Shown again, it goes on.
void onVisibility(bool hidden) {
    if (!game || !game->driver) return;
    game->window->setHidden(hidden);
    if (hidden) engine::web::PersistedFolder::flush();
    game->lastFrame = emscripten_get_now() / 1000.0;
}

void start(const CommandLine& command, const std::string& storageError) {
    if (!storageError.empty()) engine::Log::error(storageError);
    game->window->setLifecycleHandlers(
        [] {
            game->speakers.pauseAll();
            game->driver->runtime().setPaused(true);
        },
        [] {
            game->driver->runtime().setPaused(false);
            game->speakers.resumeAll();
        },
        [](bool focused) { game->driver->runtime().notifyFocus(focused); });
    const auto boot = bootFor(command);
    game->driver = std::make_unique<driver::Driver>(game->options, [boot](engine::Runtime& rt) {
        rt.setBackend(game->window.get());
        rt.audio().setOutput(&game->speakers);
        boot(rt);
    });
    PageInspector::install(*game->driver);
    engine::web::PageLifecycle::listen(onVisibility);
    game->lastFrame = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
}

} // namespace

int runPlay(const CommandLine& command) {
    game = new WebGame;
    game->options = runtimeOptions(command, false);
    try {
        game->window = std::make_unique<engine::SdlBackend>(engine::SdlBackend::settingsFor(game->options));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("cannot draw on the page: ") + e.what());
        return 1;
    }
    // The game starts once the saved files are back from the browser's storage.
    engine::web::PersistedFolder::mount(game->options.dataDir,
                                        [command](const std::string& error) { start(command, error); });
    return 0;
}
