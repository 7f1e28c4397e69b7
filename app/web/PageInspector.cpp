/*
 * Answers the page's text queries about the running game as JSON text. Until a driver is
 * installed, every query gets null. Frame durations pile up between queries in a list that the
 * frames query sums up and empties.
 */
#include "app/web/PageInspector.h"

#include <emscripten.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameMgr.h"
#include "driver/Driver.h"
#include "driver/UiDump.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

namespace {

driver::Driver* inspected = nullptr;
std::vector<double> frameTimes;

nlohmann::json frameFigures() {
    nlohmann::json figures = {{"count", frameTimes.size()}};
    // With no samples only the count is given, since there is no last element to read. Sorting in
    // place is fine because the list is cleared below. For 10 samples the median is index 5 and
    // p90 is index 9, here also the maximum.
    if (!frameTimes.empty()) {
        std::sort(frameTimes.begin(), frameTimes.end());
        figures["median"] = frameTimes[frameTimes.size() / 2];
        figures["p90"] = frameTimes[frameTimes.size() * 9 / 10];
        figures["max"] = frameTimes.back();
    }
    frameTimes.clear();
    return figures;
}

// Flips y from a bottom-left origin: at height 1920, y 1900 becomes 20.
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
    if (what == "frames") return frameFigures();
    if (what == "widget") {
        std::string path;
        words >> path;
        engine::Node* node = runtime.scenes().find(path);
        // An inactive widget gets null, just like one that is not found.
        if (!node || !node->activeInHierarchy()) return nullptr;
        return topLeft(engine::EventSystem::screenCenterOf(*node));
    }
    if (what == "world") {
        float x = 0, y = 0;
        const engine::Camera* camera = engine::Camera::main();
        // A missing or unreadable number gives null, as does having no main camera.
        if (!(words >> x >> y) || !camera) return nullptr;
        return topLeft(camera->worldToScreenPoint({x, y}));
    }
    return {{"error", "unknown query: " + query}};
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* beltworks_inspect(const char* query) {
    // Static, so the returned pointer outlives the call. The next query overwrites the text, so
    // the caller must copy it first.
    static std::string text;
    text = inspected ? answer(query).dump() : "null";
    return text.c_str();
}

void PageInspector::install(driver::Driver& driver) { inspected = &driver; }

void PageInspector::frameTook(double milliseconds) {
    // Bounds the list when nobody asks: at 60 frames a second it fills in about 28 minutes, and
    // later samples are dropped until the next frames query.
    if (frameTimes.size() < 100000) frameTimes.push_back(milliseconds);
}
