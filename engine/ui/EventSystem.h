#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Component;
class Node;
class Runtime;

// Routes the frame's pointer events to UI widgets. A press goes to the
// topmost widget under the pointer (see UiCollector for the order; only
// active raycast-target graphics count, and masks cut them). The press's
// pointer-up goes to the same widget wherever the pointer is released; a
// click fires when it is released over that widget without having dragged.
// A press that moves past the drag threshold drags the nearest scroll view.
class EventSystem {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem();
    // Frame phase 1, once the frame's pointer events are in Input.
    void process();

    // The node of the topmost raycast-target graphic at a screen point, or null.
    Node* raycast(Vec2 screen);
    // Whether the pointer is over any raycast-target graphic now.
    bool isPointerOverUI();
    // The widget holding the current press (null when none or refused).
    Node* pressedNode() const;
    bool dragging() const { return dragging_; }

    // Pixels a press must travel before it becomes a drag.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Where a node shows on screen (its rectangle's bounds; a plain node is a
    // point seen through the main camera), so drivers can tap widgets by path.
    static Rect screenRectOf(const Node& node);
    static Vec2 screenCenterOf(const Node& node) { return screenRectOf(node).center(); }

private:
    void pointerDown(Vec2 at);
    void pointerMove(Vec2 at);
    void pointerUp(Vec2 at);
    Node* hitNode(Vec2 at);
    void releaseDrag(Vec2 at);

    Runtime& runtime_;
    std::vector<UiDrawItem> items_;
    Ref<Component> pressed_;   // the PointerHandler that took the press
    bool pressAccepted_ = false;
    bool clickEligible_ = false;
    Ref<Component> drag_;      // the DragHandler that may drag
    bool dragging_ = false;
    Vec2 pressPosition_{}, lastPosition_{};
    float dragThreshold_ = 10;
    std::int64_t overFrame_ = -1;
    Vec2 overPosition_{};
    bool over_ = false;
};

} // namespace engine
