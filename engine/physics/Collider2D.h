#pragma once
#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/physics/NodeBodySync.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A shape on a node. It joins the Rigidbody2D of its own node; without one it
// is static, on a body of its own that follows the node. The node's scale
// applies to the shape. Changing the shape rebuilds it, which ends and
// restarts its contacts.
class Collider2D : public Component {
public:
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // A trigger reports overlaps (onTrigger...) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    // Only weighs in when the rigidbody uses auto mass.
    float density() const { return density_; }
    void setDensity(float density);

    // The body this collider is part of; null when static.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // The layer it collides as: its node's, as of the last step.
    int layer() const { return layer_; }
    bool hasFixture() const { return fixture_ != nullptr; }
    bool overlapPoint(Vec2 world) const;
    // Whether it currently touches any collider on the layers of the mask.
    bool isTouchingLayers(std::uint32_t layerMask) const;

protected:
    Collider2D() = default;
    void onEnable() override;
    void onDisable() override;

    // Subclasses add their shape in body space; scale is the node's lossy scale.
    virtual b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, Vec2 scale) const = 0;
    // For subclasses after a shape parameter changed.
    void rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // Drops the fixture and, if still active, builds it again on the right body.
    void refresh();
    void release();
    // Before a step: follows the node's layer, scale and, when static, its transform.
    void pullFromNode();
    void refreshMaterial();

    b2Fixture* fixture_ = nullptr;
    b2Body* staticBody_ = nullptr; // owned, when there is no rigidbody
    Rigidbody2D* rigidbody_ = nullptr;
    NodeBodySync staticSync_;
    Vec2 builtScale_; // the world scale the shape was built with
    int nodeLayer_ = 0; // as the node had it, so a bad value is reported once, not every step
    int layer_ = 0;

    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
};

} // namespace engine
