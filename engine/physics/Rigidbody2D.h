#pragma once
#include "engine/math/Vec2.h"
#include "engine/physics/NodeBodySync.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Puts its node under the simulation. The colliders on the same node become
// this body's shapes. The settings live here, so they survive the node being
// deactivated (which removes the body) and apply again when it returns.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise, like node rotation.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Off: the body keeps its settings but neither moves nor touches anything.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    // With auto mass off (the default) the body weighs `mass` whatever its
    // shapes; with it on, the colliders' densities decide.
    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool on);

    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);

    // A force acts during the next step; an impulse changes velocity at once.
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    void addTorque(float torque);

    bool isAwake() const;
    void wakeUp();
    void sleep();

    // The body's pose (the node's while there is no body).
    Vec2 position() const;
    float rotation() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    // The body for a collider of this node to join; null while it is being taken down.
    b2Body* attachableBody() const { return closing_ ? nullptr : body_; }
    void applyMass();
    void pullFromNode();
    void pushToNode();
    template <class Each>
    void forEachCollider(Each each);

    b2Body* body_ = nullptr;
    bool closing_ = false;
    NodeBodySync sync_;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0; // radians per second, as Box2D keeps it
    float gravityScale_ = 1;
    bool simulated_ = true;
    float mass_ = 1;
    bool useAutoMass_ = false;
    bool freezeRotation_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
};

} // namespace engine
