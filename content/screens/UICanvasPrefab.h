#pragma once

namespace engine {
class Resources;
}

// The panel manager's canvas template: a screen canvas above the game's own
// UI with the root "UI" that panels go under.
void registerUICanvasPrefab(engine::Resources& res);
