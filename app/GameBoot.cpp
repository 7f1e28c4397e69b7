/*
 * Translates the parsed command line into the two things a driver::Driver is built from: the
 * runtime options and a callback that boots the chosen content on a runtime.
 */
#include "app/GameBoot.h"

#include "content/demo/DemoScene.h"
#include "content/scenes/StartupScenes.h"
#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "platform/DesktopPlatform.h"
#include "platform/DesktopSdkCommands.h"

engine::RuntimeOptions runtimeOptions(const CommandLine& command, bool headless) {
    engine::RuntimeOptions options;
    options.dataDir = command.dataDir.empty() ? engine::Device::defaultDataDir() : command.dataDir;
    options.seed = command.seed.value_or(0);
    options.headless = headless;
    options.language = engine::Device::languageFromEnvironment();
    return options;
}

std::function<void(engine::Runtime&)> bootFor(const CommandLine& command) {
    // The showcase returns before --ads and --eu are looked at, so they have no effect on it.
    if (command.demo) return bootDemo;
    DesktopSdkSettings ads;
    if (command.ads) DesktopSdkCommands::applyAdsOption(ads, *command.ads);
    if (command.eu) ads.isEU = *command.eu ? "1" : "0";
    // Every fresh runtime (a driver restart too) gets the desktop SDK before the game starts.
    return [ads](engine::Runtime& runtime) {
        // The settings were captured by value because this callback outlives bootFor() and may run
        // again on a restart.
        DesktopPlatform::boot(runtime, ads, !runtime.options().headless);
        StartupScenes::boot(runtime);
    };
}
