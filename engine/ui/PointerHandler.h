#pragma once
#include "engine/math/Vec2.h"

namespace engine {

struct PointerEventData {
    Vec2 position;      // screen pixels
    Vec2 pressPosition; // where the press began
    Vec2 delta;         // movement since the previous event of this press
};

// A component that takes presses. The event system gives a press to the
// nearest handler at or above the topmost graphic under the pointer.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // A handler that refuses (a non-interactable button) still takes the
    // press, so nothing beneath reacts, but is told nothing.
    virtual bool acceptsPointer() const { return true; }
    virtual void handlePointerDown(const PointerEventData&) {}
    // Sent to the handler that took the press, wherever the pointer is released.
    virtual void handlePointerUp(const PointerEventData&) {}
    // Released over the same handler, without having dragged.
    virtual void handlePointerClick(const PointerEventData&) {}
};

} // namespace engine
