#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a UI tree. Screen-space canvases cover the screen (laid out at
// the reference resolution and scaled to the logical screen); world-space
// canvases sit in the world like any node and are seen through the main
// camera, so they scroll with it. A canvas below another one joins its tree,
// unless it overrides the sorting order, in which case it is drawn (and hit)
// as a separate layer with its own order.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    // The mode of the root canvas decides for nested ones.
    RenderMode renderMode() const;
    void setRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const;
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }

    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 size);
    // 0 scales by width, 1 by height, in between a geometric blend.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    // Screen pixels per canvas unit for a screen-space canvas.
    float scaleFactor() const;

    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* parentCanvas() const;
    Canvas* rootCanvas();
    // Nearest enabled canvas on or above the node.
    static Canvas* of(const Node& node);

    // World space of the canvas nodes <-> screen pixels. For a screen-space
    // canvas they are the same (the canvas places its node so); otherwise the
    // main camera maps them (identity if there is none).
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;

protected:
    void awake() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpace;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
};

} // namespace engine
