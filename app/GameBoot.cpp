#include "app/GameBoot.h"

#include "content/demo/DemoScene.h"
#include "content/scenes/StartupScenes.h"
#include "engine/device/Device.h"

engine::RuntimeOptions runtimeOptions(const CommandLine& command, bool headless) {
    engine::RuntimeOptions options;
    options.dataDir = command.dataDir.empty() ? engine::Device::defaultDataDir() : command.dataDir;
    options.seed = command.seed.value_or(0);
    options.headless = headless;
    options.language = engine::Device::languageFromEnvironment();
    return options;
}

std::function<void(engine::Runtime&)> bootFor(const CommandLine& command) {
    if (command.demo) return bootDemo;
    return StartupScenes::boot;
}
