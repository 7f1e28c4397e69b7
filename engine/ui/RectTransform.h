#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class Graphic;
class Mask;

// A UI rectangle laid out inside its parent's rectangle.
//
// Units are canvas units (1080 x 1920 on a screen-space canvas). The anchors
// pick a point or a stretch of the parent rectangle (0..1 each way); the
// anchored position is the pivot's offset from the anchor point; sizeDelta is
// the size beyond the stretch (the plain size when both anchors agree).
//
// The node's transform stays the truth for where things are: the rectangle
// writes the node's local position (pivot relative to the parent's pivot)
// whenever its layout changes, and when something else moved the node (a
// tween, setPosition) it reads the anchored position back from it. Rotation
// and scale are the node's own. Root canvases place their node themselves.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s);
    // Sets the final width or height, whatever the anchors stretch.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // In the node's own space: the pivot sits at the origin.
    Rect rect() const { return rectIn(parentLocalRect()); }
    Vec2 size() const { return sizeIn(parentLocalRect()); }
    // The same for a known parent rectangle (layout walks pass it down).
    Rect rectIn(Rect parentRect) const;
    Vec2 sizeIn(Rect parentRect) const;

    // The canvas this rectangle belongs to (nearest above or on this node).
    Canvas* canvas() const;
    // Brings the node's local position in line with the layout (see above);
    // syncChain does the same for every rectangle from the canvas down.
    void sync() { syncIn(parentLocalRect()); }
    void syncIn(Rect parentRect);
    void syncChain();

    // Local (this node's space) <-> screen pixels, through the canvas.
    Vec2 localToScreenPoint(Vec2 local) const;
    Vec2 screenToLocalPoint(Vec2 screen) const;
    // Screen corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> screenCorners() const;
    // The screen-aligned bounds of the corners.
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 screen) const { return rect().contains(screenToLocalPoint(screen)); }

    static Rect boundsOf(const std::array<Vec2, 4>& corners);

    // The UI components on this node, looked up again only when the node's
    // components change: layout walks ask every frame.
    struct Parts {
        Ref<Canvas> canvas;
        Ref<Mask> mask;
        std::vector<Ref<Graphic>> graphics;
    };
    const Parts& parts() const;

private:
    RectTransform* parentTransform() const;
    Rect parentLocalRect() const;
    // Where the anchored position is measured from, in the parent's local space.
    Vec2 anchorReference(Rect parentRect) const;
    bool isCanvasRoot() const;
    const Canvas* screenRoot() const;
    void writeToNode() { writeToNode(parentLocalRect()); }
    void writeToNode(Rect parentRect);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    std::optional<Vec2> written_; // the local position last written to the node
    mutable Parts parts_;
    mutable std::size_t partsKey_ = static_cast<std::size_t>(-1); // component count parts_ was read at
};

} // namespace engine
