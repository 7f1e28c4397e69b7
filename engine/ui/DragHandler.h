#pragma once
#include "engine/ui/PointerHandler.h"

namespace engine {

// A component that follows drags that start on it or its children (scroll
// views). Once a drag begins, the pressed widget no longer gets its click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void handleBeginDrag(const PointerEventData&) {}
    virtual void handleDrag(const PointerEventData&) {}
    virtual void handleEndDrag(const PointerEventData&) {}
};

} // namespace engine
