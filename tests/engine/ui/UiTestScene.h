/*
 * Builds small UI scenes for tests: a canvas node, image boxes and buttons under it, a camera, and
 * a one-frame tap. The helpers take no Runtime except tap(), so one has to be alive before a node
 * is created.
 */
#pragma once
// Small builders shared by the UI and render tests.
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

inline Node* canvas(const char* name, Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpace, int order = 0) {
    Node* n = Node::create(name);
    auto* c = n->addComponent<Canvas>();
    c->setRenderMode(mode);
    c->setSortingOrder(order);
    return n;
}

// An image of `size` whose pivot sits `pos` from its parent's centre.
inline Node* box(Node* parent, const char* name, Vec2 pos, Vec2 size) {
    Node* n = Node::create(name, parent);
    auto& rt = n->addComponent<Image>()->rectTransform();
    // Anchors and pivot keep their defaults, which are centred; that is what makes `pos` an offset
    // between centres.
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return n;
}

struct Clicks {
    int down = 0, up = 0, click = 0;
};

inline Button* button(Node* parent, const char* name, Vec2 pos, Vec2 size, Clicks* clicks = nullptr) {
    auto* b = box(parent, name, pos, size)->addComponent<Button>();
    if (clicks) {
        // The listeners keep the bare pointer, so the Clicks object has to outlive any event the
        // button can still raise.
        b->onPointerDown.addListener([clicks] { ++clicks->down; });
        b->onPointerUp.addListener([clicks] { ++clicks->up; });
        b->onClick.addListener([clicks] { ++clicks->click; });
    }
    return b;
}

inline Camera* camera(Vec2 at = {0, 0}, float size = 5) {
    Node* n = Node::create("Main Camera");
    n->setPosition({at.x, at.y, -10});
    auto* cam = n->addComponent<Camera>();
    // This is half the visible height: 5 shows 10 units, or 192 pixels per unit on a 1920 pixel
    // high screen.
    cam->setOrthographicSize(size);
    return cam;
}

inline void tap(Runtime& rt, Vec2 at) {
    // Press and release both go in before the single frame, so no frame runs with the pointer
    // held.
    rt.input().pointerDown(at);
    rt.input().pointerUp(at);
    rt.frame(Runtime::kHeadlessFrame);
}

} // namespace uitest
