/*
 * Animates a rectangle's anchored position together with its node's z as one vector. The play and
 * capture overrides first check through hasRect() that a rectangle exists, then leave the work to
 * FormToTweener, which calls back into channel().
 */
#include "uikit/tween/EzTweenRectTranPosition.h"

#include "engine/log/Log.h"

namespace CommonWorkFlow {

namespace {

engine::Vec3 anchored3D(engine::RectTransform& rect) {
    const engine::Vec2 p = rect.anchoredPosition();
    return {p.x, p.y, rect.node().localPosition().z};
}

} // namespace

engine::RectTransform* EzTweenRectTranPosition::myTransform() {
    // An empty reference is looked up again on each call, so a rectangle added after awake() is
    // still found.
    if (!my) my = getComponent<engine::RectTransform>();
    return my.get();
}

engine::Vec3 EzTweenRectTranPosition::position() {
    engine::RectTransform* rect = myTransform();
    return rect ? anchored3D(*rect) : engine::Vec3{};
}

// Without a rectangle there is nothing to move.
bool EzTweenRectTranPosition::hasRect() {
    if (myTransform()) return true;
    engine::Log::warn("EzTweenRectTranPosition on '" + node().path() + "' has no RectTransform");
    return false;
}

void EzTweenRectTranPosition::PlayForward() {
    if (hasRect()) FormToTweener::PlayForward();
}
void EzTweenRectTranPosition::PlayReverse() {
    if (hasRect()) FormToTweener::PlayReverse();
}
void EzTweenRectTranPosition::StartValue() {
    if (hasRect()) FormToTweener::StartValue();
}
void EzTweenRectTranPosition::EndValue() {
    if (hasRect()) FormToTweener::EndValue();
}

// Callers must have passed hasRect() first: the lambdas dereference the rectangle without a check.
BaseTweener::Channel<engine::Vec3> EzTweenRectTranPosition::channel() {
    engine::RectTransform* rect = myTransform();
    return {[rect] { return anchored3D(*rect); },
            [rect](engine::Vec3 p) {
                rect->setAnchoredPosition(p.xy());
                engine::Node& n = rect->node();
                // Read after the anchored position is set, so that writing z puts back the current
                // x and y and not those from before the move.
                const engine::Vec3 local = n.localPosition();
                n.setLocalPosition({local.x, local.y, p.z});
            },
            rect};
}

} // namespace CommonWorkFlow
