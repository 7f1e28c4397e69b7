/*
 * Flattens the active canvas trees into one ordered list of draw items. collect finds the
 * outermost canvases and walks each as a layer, and a nested canvas with its own sorting is queued
 * as a further layer during those walks. Items stay in walk order while each layer remembers its
 * range; the layers are then sorted and their ranges copied out.
 */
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
    // Rectangles that do not meet give zero size, not a negative one: 0..10 and 20..30 yield x 20
    // and width max(0, 10 - 20) = 0.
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
        if (c->enabled())
            layers.push_back({c, c->renderMode() == Canvas::RenderMode::WorldSpace, c->sortingOrder(), {}, {}});
        return false; // the canvas walk below covers its tree
    });
    // World canvases are seen through the main camera; without one they are not seen.
    const Camera* camera = Camera::main();
    std::vector<UiDrawItem> items;
    for (std::size_t i = 0; i < layers.size(); ++i) { // walks may append nested layers
        if (layers[i].world && !camera) continue;
        layers[i].first = items.size();
        // A copy, because the walk may grow layers and move its elements. The count is written by
        // index for the same reason.
        const Layer layer = layers[i];
        Walk w{layer.world ? camera->screenMap() : ScreenMap{}, items, layers};
        walk(layer.canvas->node(), layer, layer.parentRect, layer.clip, w);
        layers[i].count = items.size() - layers[i].first;
    }
    // World canvases come before the rest, then lower sorting orders. Stability keeps equal ones
    // in the order they were found.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        if (a.world != b.world) return a.world;
        return a.order < b.order;
    });
    out.reserve(items.size());
    for (const Layer& l : layers) out.insert(out.end(), items.begin() + l.first, items.begin() + l.first + l.count);
}

void UiCollector::walk(Node& node, const Layer& layer, Rect parentRect, std::optional<Rect> clip, Walk& w) {
    if (!node.activeInHierarchy()) return;
    RectTransform* rt = node.getComponent<RectTransform>();
    if (!rt) { // a plain node inside a canvas: only its children can draw
        for (std::size_t i = 0; i < node.childCount(); ++i) walk(*node.child(i), layer, {}, clip, w);
        return;
    }
    const RectTransform::Parts& parts = rt->parts();
    // The comparison with layer.canvas keeps a layer's root from queueing itself again. A nested
    // canvas without its own sorting is walked in place, while a queued one takes along the parent
    // rectangle and clip it would have had here.
    if (Canvas* nested = parts.canvas.get(); nested && nested != layer.canvas) {
        if (!nested->enabled()) return;
        if (nested->overrideSorting()) {
            w.layers.push_back({nested, layer.world, nested->sortingOrder(), parentRect, clip});
            return;
        }
    }
    rt->syncIn(parentRect);
    const Rect own = rt->rectIn(parentRect);
    const WorldPose& placed = node.worldPose(); // after the sync, which may move the node
    const Mask* mask = parts.mask.get();
    if (mask && !mask->enabled()) mask = nullptr;
    // These items get the clip from above, so a mask does not clip graphics on its own node.
    for (const Ref<Graphic>& ref : parts.graphics)
        if (Graphic* g = ref.get(); g && g->enabled())
            w.items.push_back({g, rt, layer.canvas, own, placed, w.view, clip, !mask || mask->showMaskGraphic()});
    if (mask) {
        const UiDrawItem self{nullptr, rt, layer.canvas, own, placed, w.view, {}, true};
        const Rect bounds = RectTransform::boundsOf(self.screenCorners());
        // Narrows this call's copy of the clip, so the mask reaches its descendants but not its
        // siblings. A rotated mask clips to its upright bounds.
        clip = clip ? intersect(*clip, bounds) : bounds;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) walk(*node.child(i), layer, own, clip, w);
}

} // namespace engine
