#pragma once

namespace engine {
class Resources;
}

// The settings panel's template ("Prefabs/UI/setUI"): sound toggle, language,
// privacy, rate us and close in the "Android" group, the hidden developer
// button behind the version line.
void registerSetUIPrefab(engine::Resources& res);
