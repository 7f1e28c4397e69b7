#pragma once
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tinted.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
struct WorldPose;

// Draws a sprite at its node in world space, sized by the sprite's pixels per unit.
class SpriteRenderer : public Component, public Tinted {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    // Higher orders draw on top; equal orders fall back to depth, then scene order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // The quad as the camera sees it, with the node at `pose`; false when
    // there is nothing to draw or it lies outside the camera's view.
    bool buildQuad(const WorldPose& pose, const Camera& camera, DrawQuad& out) const;

private:
    std::shared_ptr<const Sprite> sprite_;
    std::shared_ptr<Material> material_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
};

} // namespace engine
