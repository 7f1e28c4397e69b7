#include "app/web/PageInspector.h"

#include <emscripten.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "driver/UiDump.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

namespace {

driver::Driver* inspected = nullptr;

nlohmann::json topLeft(engine::Vec2 screen) {
    const int height = engine::Runtime::get().options().screenHeight;
    return {{"x", screen.x}, {"y", height - screen.y}};
}

nlohmann::json answer(const std::string& query) {
    engine::Runtime& runtime = inspected->runtime();
    std::istringstream words(query);
    std::string what;
    words >> what;
    if (what == "scene") return runtime.scenes().activeScene().name();
    if (what == "state") {
        const GameMgr* game = GameMgr::getInst();
        return game ? game->toJson() : nlohmann::json();
    }
    if (what == "ui") return driver::dumpUi(runtime);
    if (what == "widget") {
        std::string path;
        words >> path;
        engine::Node* node = runtime.scenes().find(path);
        if (!node || !node->activeInHierarchy()) return nullptr;
        return topLeft(engine::EventSystem::screenCenterOf(*node));
    }
    if (what == "world") {
        float x = 0, y = 0;
        const engine::Camera* camera = engine::Camera::main();
        if (!(words >> x >> y) || !camera) return nullptr;
        return topLeft(camera->worldToScreenPoint({x, y}));
    }
    return {{"error", "unknown query: " + query}};
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* beltworks_inspect(const char* query) {
    static std::string text;
    text = inspected ? answer(query).dump() : "null";
    return text.c_str();
}

void PageInspector::install(driver::Driver& driver) { inspected = &driver; }
