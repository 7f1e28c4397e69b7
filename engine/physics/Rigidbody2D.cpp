/*
 * Keeps a rigidbody's settings in the component and mirrors them into a Box2D body that exists
 * only between onEnable() and onDisable(). Setters store the value and, when there is a body, pass
 * it on, so settings made while disabled apply at the next enable. Colliders on the node are
 * refreshed on both transitions to join or leave the body. Changes that make Box2D recompute mass
 * are followed by applyMass(), which restores the configured mass. The sync object moves poses
 * between node and body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
b2BodyType bodyTypeToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}
} // namespace

template <class Each>
void Rigidbody2D::forEachCollider(Each each) {
    Node& n = node();
    for (std::size_t i = 0; i < n.componentCount(); ++i)
        if (auto* c = dynamic_cast<Collider2D*>(n.component(i))) each(*c);
}

void Rigidbody2D::onEnable() {
    PhysicsWorld& world = Runtime::get().physics();
    b2BodyDef def;
    def.type = bodyTypeToB2(type_);
    def.position = toB2(node().position().xy());
    def.angle = node().rotation() * kDegToRad;
    // Restores the motion that onDisable() saved, or whatever was set while there was no body.
    def.linearVelocity = toB2(velocity_);
    def.angularVelocity = angularVelocity_;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = simulated_;
    body_ = world.world().CreateBody(&def);
    // Records the starting pose as agreed; otherwise the first pull would compare the node with a
    // stale pose and could teleport the body for nothing.
    sync_.capture(node(), *body_);
    world.add(this);
    // Colliders that came alive first sit on static bodies of their own: move them over.
    forEachCollider([this](Collider2D& c) {
        if (c.hasFixture() && c.attachedRigidbody() != this) c.refresh();
    });
    // Comes last because Box2D recomputes the mass from densities when a fixture with density is
    // added.
    applyMass();
}

void Rigidbody2D::onDisable() {
    if (!body_) return;
    // Read back while the body still exists, so a later enable resumes at the same speed.
    velocity_ = fromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity();
    // While this is set attachableBody() returns null, which keeps the refreshed colliders from
    // rejoining the body about to go.
    closing_ = true;
    // A collider that stays active (this component alone went away) carries on as static.
    forEachCollider([this](Collider2D& c) {
        if (c.attachedRigidbody() == this) c.refresh();
    });
    closing_ = false;
    PhysicsWorld& world = Runtime::get().physics();
    world.remove(this);
    // DestroyBody also destroys fixtures still attached, so the colliders have to be refreshed
    // before this point.
    world.world().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes' own mass, so an earlier override is not scaled a second time.
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData data;
    body_->GetMassData(&data);
    // Keep the shapes' mass distribution, scaled to the requested total.
    const float centerTerm = b2Dot(data.center, data.center);
    // Box2D gives inertia about the body's origin, so the share due to the center's distance is
    // taken off, the rest is scaled, and the share is added back for the new mass. Shapes with
    // mass 2, center (1, 0) and inertia 3 have 1 about the center; for mass 4 the ratio is 2 and
    // the result is 1 * 2 + 4 * 1 = 6.
    const float inertiaAboutCenter = data.I - data.mass * centerTerm;
    // Shapes without mass give a ratio of 0: the body gets its mass but no inertia about its
    // center.
    const float ratio = data.mass > 0 ? mass_ / data.mass : 0;
    data.I = inertiaAboutCenter * ratio + mass_ * centerTerm;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::pullFromNode() {
    // A body out of the simulation (a parked pool item) catches up when it comes back.
    if (body_ && simulated_) sync_.pullFromNode(node(), *body_);
}

void Rigidbody2D::pushToNode() {
    // Static bodies are not moved by the simulation, so their nodes stay in charge of the pose.
    if (body_ && type_ != RigidbodyType2D::Static && simulated_) sync_.pushToNode(node(), *body_);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(bodyTypeToB2(type));
    // SetType resets the mass to what the shapes weigh, so the configured mass must be put back.
    applyMass();
}

// The live body is the source while it exists; the field may lag behind the simulation.
Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (!body_) return;
    body_->SetLinearVelocity(toB2(velocity));
    // Box2D only wakes on a non-zero push; an explicit set should always take effect.
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    // Both sources hold radians, so one conversion serves either.
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond * kDegToRad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (!body_) return;
    // Back where its node went meanwhile, before it touches anything there.
    if (simulated) sync_.pullFromNode(node(), *body_);
    // Disabling ends the body's contacts, so the touched nodes get their exits.
    body_->SetEnabled(simulated);
}

// Without a body there are no shapes to weigh, so auto mass falls back to the configured value.
float Rigidbody2D::mass() const { return body_ && useAutoMass_ ? body_->GetMass() : mass_; }

void Rigidbody2D::setMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(mass > 0)) {
        Log::warn("Rigidbody2D on '" + node().path() + "': mass must be positive, keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setUseAutoMass(bool on) {
    useAutoMass_ = on;
    applyMass();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // SetFixedRotation recomputes the mass from the shapes, which would drop the configured one.
    applyMass();
}

void Rigidbody2D::setLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::setAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

// A force given while there is no simulated body is lost, not saved for later. The true argument
// wakes a sleeping body, which would otherwise ignore the force; the impulse and torque calls work
// the same way.
void Rigidbody2D::addForce(Vec2 force) {
    if (body_ && simulated_) body_->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (body_ && simulated_) body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void Rigidbody2D::addTorque(float torque) {
    if (body_ && simulated_) body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

// Box2D zeroes the velocities and pending forces of a body put to sleep, so waking it does not
// resume its motion.
void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

Vec2 Rigidbody2D::position() const { return body_ ? fromB2(body_->GetPosition()) : node().position().xy(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : node().rotation(); }

} // namespace engine
