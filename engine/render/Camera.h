#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/ScreenMap.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic 2D camera looking down the z axis from its node's position.
// Rotation of the camera node is ignored: the game's cameras only pan.
class Camera : public Component {
public:
    // The first enabled camera marked main, else the first enabled camera; null if none.
    static Camera* main();

    // Half the visible height, in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size);
    // Normalized screen rectangle (0..1) the camera draws into.
    Rect viewport() const { return viewport_; }
    void setViewport(Rect viewport) { viewport_ = viewport; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }
    bool isMainTagged() const { return mainTagged_; }
    void setMainTagged(bool tagged) { mainTagged_ = tagged; }

    // Screen pixels (origin bottom-left) <-> world units.
    Vec2 worldToScreenPoint(Vec2 world) const;
    Vec2 screenToWorldPoint(Vec2 screen) const;
    // The viewport in screen pixels, and the world rectangle it shows.
    Rect pixelRect() const;
    Rect worldViewRect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    ScreenMap screenMap() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float orthographicSize_ = 5;
    Rect viewport_{0, 0, 1, 1};
    Color backgroundColor_ = Color::rgb(0x192028);
    bool mainTagged_ = false;
};

} // namespace engine
