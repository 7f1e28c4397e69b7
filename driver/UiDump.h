#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace driver {

// Every active widget of the loaded scenes, in drawing order: its path, its
// widget type and what a player would read or press on it.
nlohmann::json dumpUi(engine::Runtime& runtime);

} // namespace driver
