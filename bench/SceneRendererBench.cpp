/*
 * Times building the draw list and casting one pointer ray, both over the same large scene. Each
 * benchmark creates its Runtime before buildFloor adds nodes. No frame runs and nothing moves
 * inside the loops, so component updates are not part of either figure.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Roughly a full floor: 40 lines of 15 sprites, each with a world-space panel
// of 24 widgets, under a screen-space top bar of 60 widgets.
void buildFloor() {
    // One sprite on one texture is shared by all 40 x 15 = 600 sprite renderers.
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::create("atlas", 256, 256);
    sprite->rect = {0, 0, 64, 64};
    Node::create("Camera")->addComponent<Camera>();
    for (int line = 0; line < 40; ++line) {
        Node* l = Node::create("Line");
        // Lines stack upwards 3 apart, from y = -6 for the first to y = 111 for the last.
        l->setPosition({0, line * 3.0f - 6, 0});
        for (int s = 0; s < 15; ++s) {
            Node* part = Node::create("Part", l);
            part->setLocalPosition({s * 0.4f - 3, 0, 0});
            part->addComponent<SpriteRenderer>()->setSprite(sprite);
        }
        Node* panel = Node::create("Panel", l);
        // Scales the panel's units down to the world's: buttons 60 apart end up 0.6 apart.
        panel->setLocalScale({0.01f, 0.01f, 1});
        panel->addComponent<Canvas>()->setRenderMode(Canvas::RenderMode::WorldSpace);
        // Each pass adds three widgets, a button with an icon and a text under it, which makes the
        // panel's 24.
        for (int w = 0; w < 8; ++w) {
            Node* b = Node::create("Button", panel);
            b->addComponent<Image>()->rectTransform().setAnchoredPosition({w * 60.0f - 240, 0});
            b->addComponent<Button>();
            Node::create("icon", b)->addComponent<Image>();
            // The colour tag gives the text markup to handle as well as plain characters.
            Node::create("Text", b)->addComponent<Text>()->setText("12.5<color=#FF0000>K</color>");
        }
    }
    Node* top = Node::create("TopBar");
    top->addComponent<Canvas>();
    for (int w = 0; w < 60; ++w) {
        Node* n = Node::create("Widget", top);
        n->addComponent<Image>()->rectTransform().setAnchoredPosition({w * 10.0f - 300, 800});
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    Runtime rt;
    buildFloor();
    // Lives outside the loop, so each build is handed the same list and can reuse its storage.
    DrawList list;
    for (auto _ : state) {
        buildDrawList(rt, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Runtime rt;
    buildFloor();
    for (auto _ : state) benchmark::DoNotOptimize(rt.eventSystem().raycast({540, 960}));
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

} // namespace
