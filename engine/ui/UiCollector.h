#pragma once
#include <optional>
#include <vector>

#include "engine/render/ScreenMap.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class Node;
class Runtime;

// Lists every graphic of the active canvases in draw order, back to front:
// world-space canvases, then screen-space ones, each group by sorting order
// (then scene order), and inside a canvas in tree order. Lays out the
// rectangles on the way. Drawing walks the list forwards, hit testing backwards.
class UiCollector {
public:
    static void collect(Runtime& runtime, std::vector<UiDrawItem>& out);

private:
    struct Layer {
        Canvas* canvas;
        bool world;
        int order;
        Rect parentRect; // of the canvas node's parent
        std::optional<Rect> clip;
        std::size_t first = 0, count = 0; // its items in the unsorted list
    };
    struct Walk {
        ScreenMap view;
        std::vector<UiDrawItem>& items;
        std::vector<Layer>& layers;
    };
    static void walk(Node& node, const Layer& layer, Rect parentRect, std::optional<Rect> clip, Walk& w);
};

} // namespace engine
