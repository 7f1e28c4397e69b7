#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Rect.h"

namespace engine {
class Runtime;
}

namespace driver {

// One active widget as a player could see it.
struct Widget {
    std::string path;
    std::string type;                   // the most telling widget on the node
    std::optional<std::string> text;    // what a label reads
    bool overflow = false;              // a label too big for its box even at its smallest size
    std::optional<bool> interactable;   // buttons and toggles: greyed out or not
    std::optional<bool> on;             // toggles
    std::optional<float> fill;          // filled images: bars and gauges
    engine::Rect rect;                  // screen pixels from the lower-left corner
    // Its centre lies on the screen and nothing unrelated (a dialog, another
    // panel) is drawn over it there.
    bool visible = false;

    std::string_view name() const;     // the last part of the path
};

// Every active widget of the loaded scenes, in drawing order; or only those
// near enough to the screen to be seen, leaving out whatever lies more than
// a screen away (with everything under it).
enum class Reach { All, NearScreen };
std::vector<Widget> dumpWidgets(engine::Runtime& runtime, Reach reach);
nlohmann::json toJson(const Widget& widget);
// The same as JSON lines' rows, for `sim --dump-ui`.
nlohmann::json dumpUi(engine::Runtime& runtime);

} // namespace driver
