/*
 * Turns the frame's pointer events into widget callbacks by hit testing the drawn items from the
 * top down. A press picks two receivers, the nearest pointer handler and the nearest drag handler,
 * and holds both until the release. Moves go only to the drag handler, and starting a drag cancels
 * the pending click. Callbacks may change the scene, so held receivers are looked up again through
 * their Refs before use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCollector.h"

namespace engine {

namespace {
// The nearest component of kind T at or above the node that takes events.
template <class T>
Component* handlerAbove(Node* node) {
    // A null node skips the loop and yields null. A matching component that takes no events is
    // passed over and the search continues upward.
    for (Node* n = node; n; n = n->parent())
        for (std::size_t i = 0; i < n->componentCount(); ++i) {
            Component* c = n->component(i);
            if (dynamic_cast<T*>(c) && c->receivesEvents()) return c;
        }
    return nullptr;
}

// Resolves a held receiver again, giving null if it has gone or stopped taking events since the
// press.
template <class T>
T* live(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && c->receivesEvents() ? dynamic_cast<T*>(c) : nullptr;
}
} // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}
EventSystem::~EventSystem() = default;

void EventSystem::process() {
    Input& input = runtime_.input();
    input.closeFrameEvents(); // later events belong to the next frame, so this list stays put
    for (const Input::PointerEvent& e : input.frameEvents()) {
        switch (e.kind) {
        case Input::PointerEvent::Kind::Down: pointerDown(e.position); break;
        case Input::PointerEvent::Kind::Move: pointerMove(e.position); break;
        case Input::PointerEvent::Kind::Up: pointerUp(e.position); break;
        }
    }
}

Node* EventSystem::hitNode(Vec2 at) {
    UiCollector::collect(runtime_, items_);
    // Walks backwards because later items lie on top.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->graphic->raycastTarget() && it->hit(at)) return &it->graphic->node();
    }
    return nullptr;
}

Node* EventSystem::raycast(Vec2 screen) { return hitNode(screen); }

bool EventSystem::isPointerOverUI() {
    const Vec2 at = runtime_.input().mousePosition();
    const std::int64_t frame = runtime_.time().frameCount();
    // The hit test repeats only for a new frame or pointer position, so UI changes made within a
    // frame show up in the next one.
    if (frame != overFrame_ || !(at == overPosition_)) {
        over_ = hitNode(at) != nullptr;
        overFrame_ = frame;
        overPosition_ = at;
    }
    return over_;
}

Node* EventSystem::pressedNode() const {
    Component* c = pressed_.get();
    return c && pressAccepted_ ? &c->node() : nullptr;
}

void EventSystem::pointerDown(Vec2 at) {
    if (pressed_ || drag_) { // a lost release: end the old press first, without a click
        clickEligible_ = false;
        pointerUp(lastPosition_);
    }
    Node* hit = hitNode(at);
    // A refusing handler is stored as well; pressAccepted_ is what keeps it from getting
    // callbacks.
    pressed_ = handlerAbove<PointerHandler>(hit);
    drag_ = handlerAbove<DragHandler>(hit);
    pressPosition_ = lastPosition_ = at;
    dragging_ = false;
    auto* handler = live<PointerHandler>(pressed_);
    pressAccepted_ = handler && handler->acceptsPointer();
    clickEligible_ = pressAccepted_;
    if (pressAccepted_) handler->handlePointerDown({at, at, {}});
}

void EventSystem::pointerMove(Vec2 at) {
    if (!pressed_ && !drag_) return;
    const Vec2 delta = at - lastPosition_;
    lastPosition_ = at;
    auto* drag = live<DragHandler>(drag_);
    // Without a drag handler the threshold is never tested, so the press may wander any distance
    // and still click on release.
    if (!drag) return;
    if (!dragging_) {
        if (Vec2::distance(at, pressPosition_) < dragThreshold_) return;
        dragging_ = true;
        clickEligible_ = false;
        // The first delta counts from the press, so no travel is lost: pressed at x 100 with
        // threshold 10, a move to 104 does nothing and one to 112 starts with 12, not 8.
        drag->handleBeginDrag({at, pressPosition_, at - pressPosition_});
        // The begin callback may have disabled or removed the handler.
        if (!(drag = live<DragHandler>(drag_))) return;
        drag->handleDrag({at, pressPosition_, at - pressPosition_});
        return;
    }
    drag->handleDrag({at, pressPosition_, delta});
}

void EventSystem::pointerUp(Vec2 at) {
    // A release at a new position is played as a move first, so it can still start a drag and void
    // the click.
    if (!(at == lastPosition_)) pointerMove(at);
    const PointerEventData data{at, pressPosition_, {}};
    if (auto* handler = live<PointerHandler>(pressed_); handler && pressAccepted_) {
        handler->handlePointerUp(data);
        // Tested after the up callback. Handlers are compared rather than nodes, so releasing over
        // another child of the same button still counts.
        const bool overSame = handlerAbove<PointerHandler>(hitNode(at)) == pressed_.get();
        if (clickEligible_ && overSame && handler->acceptsPointer()) handler->handlePointerClick(data);
    }
    releaseDrag(at);
    pressed_ = nullptr;
    pressAccepted_ = clickEligible_ = false;
}

void EventSystem::releaseDrag(Vec2 at) {
    auto* drag = live<DragHandler>(drag_);
    // The end is sent only if a drag began; the state below is cleared either way.
    if (drag && dragging_) drag->handleEndDrag({at, pressPosition_, {}});
    drag_ = nullptr;
    dragging_ = false;
}

Rect EventSystem::screenRectOf(const Node& node) {
    if (RectTransform* rt = node.getComponent<RectTransform>()) {
        // Ancestors are brought up to date first, because the rectangle depends on theirs.
        rt->syncChain();
        return rt->screenRect();
    }
    const Camera* cam = Camera::main();
    const Vec2 p = cam ? cam->worldToScreenPoint(node.position().xy()) : node.position().xy();
    return {p.x, p.y, 0, 0};
}

} // namespace engine
