#pragma once
#include "app/CommandLine.h"
#include "engine/RuntimeOptions.h"

namespace engine {
class Runtime;
}

// The one place that says which game the executable runs and on what data.
engine::RuntimeOptions runtimeOptions(const CommandLine& command, bool headless);
void bootGame(engine::Runtime& runtime);
