/*
 * Scrolls by shifting the content's anchored y. Drags, glides and the normalized position setter
 * all go through moveContent, which measures with span, limits the move and tells the listeners.
 * Drag events add up the distance really moved, update turns that into a smoothed velocity while
 * the drag lasts, and after release it plays the velocity back until it is too slow or an end is
 * reached. Distances are in the space of the content's parent, so pointer pixels are converted
 * first.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 1; // units per second below which gliding ends

// The y extent of a rectangle seen from another node's space.
void yExtent(const RectTransform& rt, const Node* space, float& lo, float& hi) {
    const Rect r = rt.rect();
    const Vec2 a = rt.node().transformPoint(r.min()), b = rt.node().transformPoint(r.max());
    const float ya = space ? space->inverseTransformPoint(a).y : a.y;
    const float yb = space ? space->inverseTransformPoint(b).y : b.y;
    lo = std::min(ya, yb), hi = std::max(ya, yb);
}
} // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollRect::setDecelerationRate(float rate) { decelerationRate_ = std::clamp(rate, 0.0f, 1.0f); }

bool ScrollRect::span(Span& out) const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    // The extents are read through node transforms, so both chains are brought in line with their
    // layout before measuring.
    c->syncChain();
    v->syncChain();
    const Node* space = c->node().parent();
    yExtent(*c, space, out.contentBottom, out.contentTop);
    yExtent(*v, space, out.viewBottom, out.viewTop);
    return true;
}

float ScrollRect::moveContent(float dy) {
    Span s;
    if (!span(s)) return 0;
    float shift = dy;
    // Content no taller than the view is pinned to its top, whatever dy says. Otherwise, with the
    // view at 0..100 and the content at -200..100, the limits are 0 and 200: a dy of 250 becomes
    // 200 and -10 becomes 0.
    if (s.contentTop - s.contentBottom <= s.viewTop - s.viewBottom) shift = s.viewTop - s.contentTop;
    else shift = std::clamp(dy, s.viewTop - s.contentTop, s.viewBottom - s.contentBottom);
    if (shift == 0) return 0;
    RectTransform* c = content_.get();
    const Vec2 p = c->anchoredPosition();
    c->setAnchoredPosition({p.x, p.y + shift});
    onValueChanged.invoke(verticalNormalizedPosition());
    return shift;
}

float ScrollRect::verticalNormalizedPosition() const {
    Span s;
    if (!span(s)) return 1;
    const float range = (s.contentTop - s.contentBottom) - (s.viewTop - s.viewBottom);
    return range > 0 ? std::clamp((s.viewBottom - s.contentBottom) / range, 0.0f, 1.0f) : 1;
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    Span s;
    if (!span(s)) return;
    const float range = (s.contentTop - s.contentBottom) - (s.viewTop - s.viewBottom);
    // The inverse of verticalNormalizedPosition: with a range of 200 and a value of 0.25 the
    // content's bottom belongs 50 below the view's.
    const float target = s.viewBottom - std::clamp(value, 0.0f, 1.0f) * std::max(range, 0.0f);
    moveContent(target - s.contentBottom);
}

float ScrollRect::parentUnitsPerPixel() const {
    const RectTransform* c = content_.get();
    const Node* parent = c ? c->node().parent() : nullptr;
    const Canvas* canvas = c ? c->canvas() : nullptr;
    if (!parent || !canvas) return 1;
    const Vec2 a = canvas->worldToScreen(parent->transformPoint({0, 0}));
    const Vec2 b = canvas->worldToScreen(parent->transformPoint({0, 1}));
    const float pixels = (b - a).length();
    return pixels > 0 ? 1 / pixels : 1;
}

void ScrollRect::handleBeginDrag(const PointerEventData&) {
    if (!content_) Log::warn("ScrollRect on '" + node().path() + "' has no content to scroll");
    dragging_ = true;
    velocity_ = 0;
    dragFrameMove_ = 0;
}

void ScrollRect::handleDrag(const PointerEventData& e) {
    if (!dragging_) return;
    // Counts the limited move rather than the pointer's, so pulling against an end builds up no
    // speed.
    dragFrameMove_ += moveContent(e.delta.y * parentUnitsPerPixel());
}

void ScrollRect::handleEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::update() {
    const float dt = Runtime::get().time().unscaledDeltaTime();
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed so one jerky frame does not decide the glide.
        const float frameSpeed = dragFrameMove_ / dt;
        // At a dt of 0.02 the weight is 0.2, so a jump from 0 to 1000 shows as 200. Holding the
        // pointer still lets the speed decay before release.
        velocity_ += (frameSpeed - velocity_) * std::min(1.0f, dt * 10);
        dragFrameMove_ = 0;
        return;
    }
    if (!inertia_ || std::abs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        return;
    }
    const float wanted = velocity_ * dt;
    // The exact comparison works because a move within the limits comes back unchanged. The power
    // makes the slowdown independent of frame rate.
    if (moveContent(wanted) != wanted) velocity_ = 0; // reached an end
    else velocity_ *= std::pow(decelerationRate_, dt);
}

} // namespace engine
