/*
 * Computes a node's rectangle from its parent's rectangle, its anchors, pivot and size delta, and
 * keeps the node's local position in step. Position flows both ways: setters write it to the node,
 * while syncing first takes over a move made directly on the node. Parents must be current before
 * children, which syncChain() ensures. A root canvas is exempt: in screen space it is fitted to
 * the screen, in world space it stays where its node is.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

} // namespace

const RectTransform::Parts& RectTransform::parts() const {
    const Node& n = node();
    // The component count is the cache key, so the casts below run again only when the count
    // differs from the last one seen. Of several masks or canvases, the last one found is kept.
    if (partsKey_ != n.componentCount()) {
        partsKey_ = n.componentCount();
        parts_ = {};
        for (std::size_t i = 0; i < n.componentCount(); ++i) {
            Component* c = n.component(i);
            if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.emplace_back(g);
            else if (auto* m = dynamic_cast<Mask*>(c)) parts_.mask = m;
            else if (auto* cv = dynamic_cast<Canvas*>(c)) parts_.canvas = cv;
        }
    }
    return parts_;
}

// The screen-space root canvas this rectangle is, if it is one.
const Canvas* RectTransform::screenRoot() const {
    const Canvas* c = parts().canvas.get();
    return c && c->isRootCanvas() && c->renderMode() == Canvas::RenderMode::ScreenSpace ? c : nullptr;
}

void RectTransform::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Syncing comes before the change because anchoredPosition_ is measured from a point that the
    // anchors and pivot define.
    sync();
    anchorMin_ = min;
    anchorMax_ = max;
    writeToNode();
}

void RectTransform::setPivot(Vec2 p) {
    sync();
    pivot_ = p;
    writeToNode();
}

Vec2 RectTransform::anchoredPosition() {
    sync();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    // Needs no sync first, since the new value replaces whatever a move of the node would have
    // given.
    anchoredPosition_ = p;
    writeToNode();
}

void RectTransform::setSizeDelta(Vec2 s) {
    sync();
    sizeDelta_ = s;
    writeToNode();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = parentLocalRect();
    const Vec2 parent{pr.width, pr.height};
    Vec2 s = sizeDelta_;
    // Inverts sizeIn(): with a parent 400 wide and anchors at 0.25 and 0.75 the span is 200, so a
    // size of 300 needs a delta of 100. The other axis keeps its delta.
    if (axis == Axis::Horizontal) s.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else s.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(s);
}

Vec2 RectTransform::sizeIn(Rect parent) const {
    if (const Canvas* c = screenRoot()) {
        const auto& o = Runtime::get().options();
        // Canvas units, not pixels: a 540 by 960 screen at scale 0.5 gives 1080 by 1920.
        return Vec2{static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)} / c->scaleFactor();
    }
    return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rectIn(Rect parent) const {
    const Vec2 s = sizeIn(parent);
    // The pivot is the local origin: size 200 by 100 with pivot (0.5, 0) starts at (-100, 0).
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

RectTransform* RectTransform::parentTransform() const {
    const Node* p = node().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentLocalRect() const {
    const RectTransform* p = parentTransform();
    return p ? p->rect() : Rect{};
}

Canvas* RectTransform::canvas() const { return Canvas::of(node()); }

// The point anchoredPosition_ is measured from: the pivot's place within the anchor span. For a
// parent running from -200 to 200 with anchors at 0.25 and 0.75 the span is -100 to 100, so pivot
// 0.5 gives 0 and pivot 0 gives -100.
Vec2 RectTransform::anchorReference(Rect pr) const {
    const Vec2 lo = lerp(pr.min(), pr.max(), anchorMin_), hi = lerp(pr.min(), pr.max(), anchorMax_);
    return lerp(lo, hi, pivot_);
}

void RectTransform::syncIn(Rect parent) {
    if (const Canvas* c = screenRoot()) {
        // Root screen canvases cover the screen whatever their node says.
        const auto& o = Runtime::get().options();
        Node& n = node();
        // The node sits at its pivot's share of the screen, so the rectangle around it starts at
        // the screen's origin.
        n.setPosition({o.screenWidth * pivot_.x, o.screenHeight * pivot_.y, n.position().z});
        n.setRotation(0);
        const Vec2 ps = n.parent() ? n.parent()->lossyScale() : Vec2{1, 1};
        const float s = c->scaleFactor();
        // Dividing by the parent's scale cancels it out: scale 0.5 under a parent of 2 becomes
        // 0.25 locally. A zero parent scale cannot be cancelled and is ignored.
        n.setLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1});
        return;
    }
    if (isCanvasRoot()) return; // a world canvas stands where its node is
    const Vec2 at = node().localPosition().xy();
    // written_ is the last position this class set, so a different one, or none yet, means the
    // node's own position counts. With the reference at 100, a node moved to 130 gets anchored
    // position 30; if the parent then resizes and the reference becomes 150, the next sync puts it
    // at 180.
    if (!written_ || *written_ != at) anchoredPosition_ = at - anchorReference(parent); // moved by someone else
    writeToNode(parent);
}

void RectTransform::syncChain() {
    if (const Node* p = node().parent())
        if (RectTransform* up = p->getComponent<RectTransform>()) up->syncChain();
    sync();
}

bool RectTransform::isCanvasRoot() const {
    const Canvas* c = parts().canvas.get();
    return c && c->isRootCanvas();
}

void RectTransform::writeToNode(Rect parent) {
    if (isCanvasRoot()) return;
    const Vec2 p = anchorReference(parent) + anchoredPosition_;
    node().setLocalPosition({p.x, p.y, node().localPosition().z});
    // Remembered so syncIn() can tell its own write from a move made elsewhere.
    written_ = p;
}

Vec2 RectTransform::localToScreenPoint(Vec2 local) const {
    const Vec2 world = node().transformPoint(local);
    const Canvas* c = canvas();
    // With no canvas above, world coordinates serve as screen coordinates.
    return c ? c->worldToScreen(world) : world;
}

Vec2 RectTransform::screenToLocalPoint(Vec2 screen) const {
    const Canvas* c = canvas();
    return node().inverseTransformPoint(c ? c->screenToWorld(screen) : screen);
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    // Corners go around the rectangle from its minimum corner, the same order Image uses for its
    // quads.
    const Rect r = rect();
    return {localToScreenPoint(r.min()), localToScreenPoint({r.x + r.width, r.y}), localToScreenPoint(r.max()),
            localToScreenPoint({r.x, r.y + r.height})};
}

Rect RectTransform::screenRect() const { return boundsOf(screenCorners()); }

// The smallest upright rectangle around the corners; for a rotated node it is larger than the
// node's own rectangle.
Rect RectTransform::boundsOf(const std::array<Vec2, 4>& c) {
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
