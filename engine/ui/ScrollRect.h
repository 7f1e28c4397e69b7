#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Listeners.h"

namespace engine {

class RectTransform;

// A vertical scroll view: dragging moves the content rectangle up and down
// inside the viewport (this node's rectangle unless set), clamped so the
// content never leaves a gap at either end. Released with speed, it glides
// on and slows down when inertia is on.
class ScrollRect : public Component, public DragHandler {
public:
    // Called with the vertical normalized position whenever the content moves.
    Listeners<float> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // Share of the speed kept after one second of gliding.
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate);
    float velocity() const { return velocity_; }
    void stopMovement() { velocity_ = 0; }
    bool dragging() const { return dragging_; }

    // 1 with the content's top at the viewport's top, 0 with its bottom at
    // the viewport's bottom; 1 when the content fits.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);

    void handleBeginDrag(const PointerEventData& e) override;
    void handleDrag(const PointerEventData& e) override;
    void handleEndDrag(const PointerEventData& e) override;

protected:
    void update() override;

private:
    struct Span {
        float contentBottom, contentTop, viewBottom, viewTop; // in the content parent's space
    };
    bool span(Span& out) const;
    // Moves the content by dy (content parent units) within the limits; returns the move made.
    float moveContent(float dy);
    float parentUnitsPerPixel() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float velocity_ = 0; // content parent units per second
    bool dragging_ = false;
    float dragFrameMove_ = 0;
};

} // namespace engine
