#pragma once

namespace engine {
class Node;
}

// Builds the factory floor under `parent` (a scene root when null): the
// floor object with its input, the shadow over the locked lines, and a main
// camera when the scene has none. The game state must exist already; the
// lines are built when the floor starts, on the next frame.
void buildFactoryFloor(engine::Node* parent);
