#pragma once
#include <functional>

#include "app/CommandLine.h"
#include "engine/RuntimeOptions.h"

namespace engine {
class Runtime;
}

// The one place that says which game the executable runs and on what data.
engine::RuntimeOptions runtimeOptions(const CommandLine& command, bool headless);
// The game's start-up, or the engine showcase with --demo.
std::function<void(engine::Runtime&)> bootFor(const CommandLine& command);
