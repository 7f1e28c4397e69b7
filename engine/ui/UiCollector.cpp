#include "engine/ui/UiCollector.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

void UiCollector::collect(Runtime& runtime, std::vector<UiDrawItem>& out) {
    out.clear();
    std::vector<Layer> layers;
    walkActiveNodes(runtime, [&](Node& n) {
        Canvas* c = n.getComponent<Canvas>();
        if (!c) return true;
        if (c->enabled()) layers.push_back({c, c->renderMode() == Canvas::RenderMode::WorldSpace, c->sortingOrder()});
        return false; // the canvas walk below covers its tree
    });
    // World canvases are seen through the main camera; without one they are not seen.
    const bool haveCamera = Camera::main() != nullptr;
    std::vector<UiDrawItem> items;
    for (std::size_t i = 0; i < layers.size(); ++i) { // walks may append nested layers
        if (layers[i].world && !haveCamera) continue;
        layers[i].first = items.size();
        Layer layer = layers[i];
        walk(layer.canvas->node(), layer, std::nullopt, items, layers);
        layers[i].count = items.size() - layers[i].first;
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        if (a.world != b.world) return a.world;
        return a.order < b.order;
    });
    out.reserve(items.size());
    for (const Layer& l : layers) out.insert(out.end(), items.begin() + l.first, items.begin() + l.first + l.count);
}

void UiCollector::walk(Node& node, Layer& layer, std::optional<Rect> clip, std::vector<UiDrawItem>& items,
                       std::vector<Layer>& layers) {
    if (!node.activeInHierarchy()) return;
    if (Canvas* nested = node.getComponent<Canvas>(); nested && nested != layer.canvas) {
        if (!nested->enabled()) return;
        if (nested->overrideSorting()) {
            layers.push_back({nested, layer.world, nested->sortingOrder()});
            return;
        }
    }
    RectTransform* rt = node.getComponent<RectTransform>();
    if (rt) rt->sync();
    const Mask* mask = node.getComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    if (rt) {
        for (std::size_t i = 0; i < node.componentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(node.component(i));
            if (g && g->enabled())
                items.push_back({g, rt, layer.canvas, clip, !mask || mask->showMaskGraphic()});
        }
    }
    if (mask && rt) clip = clip ? intersect(*clip, rt->screenRect()) : rt->screenRect();
    for (std::size_t i = 0; i < node.childCount(); ++i) walk(*node.child(i), layer, clip, items, layers);
}

} // namespace engine
