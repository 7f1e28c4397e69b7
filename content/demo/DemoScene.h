#pragma once

namespace engine {
class Runtime;
}

// The engine's showcase until the game's own scenes exist: a physics belt
// line, every widget type and texts in six scripts. Registers the scene
// "demo" and loads it.
void bootDemo(engine::Runtime& runtime);
