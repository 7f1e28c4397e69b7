/*
 * Builds a frame's draw commands in painting order. Sprites are gathered in one walk of the active
 * nodes, sorted by order and depth, and moved into the list; UI items are then appended, so they
 * cover the sprites. Without a camera the sprites are skipped but the UI is still collected.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentCast.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCollector.h"

namespace engine {

namespace {

struct SpriteDraw {
    int order;
    float z;
    DrawQuad quad;
};

void drawSprites(Runtime& runtime, const Camera& camera, DrawList& out) {
    std::vector<SpriteDraw> draws;
    walkActiveNodes(runtime, [&](Node& n) {
        const WorldPose& pose = n.worldPose();
        for (std::size_t i = 0; i < n.componentCount(); ++i) {
            auto* r = componentCast<SpriteRenderer>(n.component(i));
            if (!r || !r->enabled()) continue;
            SpriteDraw d{r->sortingOrder(), pose.z, {}};
            if (r->buildQuad(pose, camera, d.quad)) draws.push_back(std::move(d));
        }
        // Children are visited even when this node's own sprite is disabled or out of view.
        return true;
    });
    // Larger z is farther from the camera, so it goes first; ties keep scene order.
    std::stable_sort(draws.begin(), draws.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
        return a.order != b.order ? a.order < b.order : a.z > b.z;
    });
    for (SpriteDraw& d : draws) out.commands.emplace_back(std::move(d.quad));
}

} // namespace

void buildDrawList(Runtime& runtime, DrawList& out) {
    // This empties the commands only; without a camera the clear colour keeps its previous value.
    out.clear();
    if (const Camera* camera = Camera::main()) {
        out.clearColor = camera->backgroundColor();
        drawSprites(runtime, *camera, out);
    }
    std::vector<UiDrawItem> items;
    UiCollector::collect(runtime, items);
    for (const UiDrawItem& item : items)
        if (item.visible) item.graphic->populate(item, out);
}

} // namespace engine
