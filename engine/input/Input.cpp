/*
 * Turns pointer events into the state one frame reads. While open_ is set, feed applies an event
 * at once; otherwise it waits in queued_ until beginFrame clears the per-frame flags and replays
 * it in arrival order. held_ and position_ carry over from frame to frame.
 */
#include "engine/input/Input.h"

namespace engine {

Input::Input(Runtime&) {}
Input::~Input() = default;

void Input::beginFrame() {
    events_.clear();
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    open_ = true;
    std::vector<PointerEvent> queued;
    queued.swap(queued_);
    for (const PointerEvent& e : queued) apply(e);
}

void Input::pointerDown(Vec2 screen) { feed({PointerEvent::Kind::Down, screen}); }
void Input::pointerMove(Vec2 screen) { feed({PointerEvent::Kind::Move, screen}); }
void Input::pointerUp(Vec2 screen) { feed({PointerEvent::Kind::Up, screen}); }

void Input::feed(PointerEvent event) {
    if (open_) apply(event);
    else queued_.push_back(event);
}

// A down and an up in the same frame set both flags and leave held_ false, so a quick tap still
// shows.
void Input::apply(const PointerEvent& event) {
    events_.push_back(event);
    position_ = event.position;
    switch (event.kind) {
    case PointerEvent::Kind::Down:
        held_ = true;
        pressedThisFrame_ = true;
        break;
    case PointerEvent::Kind::Up:
        held_ = false;
        releasedThisFrame_ = true;
        break;
    case PointerEvent::Kind::Move:
        break;
    }
}

} // namespace engine
