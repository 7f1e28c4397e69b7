/*
 * Keeps one Box2D fixture in step with a component and its node. refresh is the single build path:
 * it releases the old fixture, then attaches a new one to the rigidbody's body or to a static body
 * made for it. Shape and trigger changes go through it, while friction, bounciness and density are
 * edited in place. While a fixture exists, exactly one of staticBody_ and rigidbody_ is set, and
 * release relies on that to know what to destroy.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/Runtime.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::onEnable() {
    Runtime::get().physics().add(this);
    refresh();
}

void Collider2D::onDisable() {
    release();
    Runtime::get().physics().remove(this);
}

void Collider2D::rebuild() {
    // Without a fixture the new value is only stored; the next refresh that builds one picks it
    // up.
    if (fixture_) refresh();
}

void Collider2D::refresh() {
    release();
    // Tested after the release, so a refresh on an inactive collider leaves it with no fixture.
    if (!isActiveAndEnabled()) return;
    PhysicsWorld& world = Runtime::get().physics();
    Rigidbody2D* rb = getComponent<Rigidbody2D>();
    b2Body* body = rb ? rb->attachableBody() : nullptr;
    if (body) {
        rigidbody_ = rb;
    } else {
        // A default body definition is static. It takes the node's position and rotation, so the
        // shape itself needs only scale and offset.
        b2BodyDef def;
        def.position = toB2(node().position().xy());
        def.angle = node().rotation() * kDegToRad;
        staticBody_ = body = world.world().CreateBody(&def);
        staticSync_.capture(node(), *body);
    }
    builtScale_ = node().lossyScale();
    nodeLayer_ = node().layer();
    layer_ = PhysicsWorld::validLayer(node());
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    // The way back from a fixture to its collider, used by the contact listener and
    // isTouchingLayers.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixture_ = createFixture(*body, def, builtScale_);
    // The added shape can change the body's mass, so the rigidbody works it out again.
    if (rigidbody_) rigidbody_->applyMass();
}

void Collider2D::release() {
    if (!fixture_) return;
    // Destroying the fixture ends its contacts; the listener records the exits.
    if (staticBody_) {
        // Destroying the body takes its fixture along, so the fixture needs no call of its own.
        Runtime::get().physics().world().DestroyBody(staticBody_);
        staticBody_ = nullptr;
    } else {
        fixture_->GetBody()->DestroyFixture(fixture_);
        rigidbody_->applyMass();
        // Cleared last: the exits recorded during DestroyFixture still read attachedRigidbody, and
        // applyMass has to run once the fixture is gone.
        rigidbody_ = nullptr;
    }
    fixture_ = nullptr;
}

void Collider2D::pullFromNode() {
    if (!fixture_ || (rigidbody_ && !rigidbody_->simulated())) return;
    // Scale exists only inside the built shape, so a change means a full rebuild. That also reads
    // layer and position afresh, which is why nothing below is needed then.
    if (node().lossyScale() != builtScale_) {
        refresh();
        return;
    }
    if (node().layer() != nodeLayer_) {
        nodeLayer_ = node().layer();
        layer_ = PhysicsWorld::validLayer(node());
        // Box2D keeps earlier filter decisions for existing contacts until told to test them
        // again.
        fixture_->Refilter();
    }
    if (staticBody_) staticSync_.pullFromNode(node(), *staticBody_);
}

void Collider2D::refreshMaterial() {
    if (!fixture_) return;
    fixture_->SetFriction(friction_);
    fixture_->SetRestitution(bounciness_);
    // Touching contacts mixed the old values when they began.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    rebuild();
}

void Collider2D::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Rebuilt rather than flipped in place, so contacts restart as the right kind of event.
    rebuild();
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    refreshMaterial();
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    refreshMaterial();
}

void Collider2D::setDensity(float density) {
    density_ = density;
    if (!fixture_) return;
    // SetDensity alone does not update the body's mass; applyMass has to follow. A static body has
    // no mass to update.
    fixture_->SetDensity(density);
    if (rigidbody_) rigidbody_->applyMass();
}

bool Collider2D::overlapPoint(Vec2 world) const {
    // Like the world's queries: the shape as its node now stands, though no step has run since.
    Runtime::get().physics().syncTransforms();
    return fixture_ && fixture_->TestPoint(toB2(world));
}

bool Collider2D::isTouchingLayers(std::uint32_t layerMask) const {
    if (!fixture_) return false;
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // Box2D lists a contact once the bounding boxes overlap, so the shapes themselves may
        // still be apart.
        if (!c->IsTouching()) continue;
        // The list covers the whole body, so contacts of its other colliders turn up too and give
        // null here.
        b2Fixture* other = c->GetFixtureA() == fixture_ ? c->GetFixtureB()
                                 : c->GetFixtureB() == fixture_ ? c->GetFixtureA()
                                                                : nullptr;
        if (!other) continue;
        auto* collider = reinterpret_cast<const Collider2D*>(other->GetUserData().pointer);
        if (collider && (layerMask & PhysicsWorld::layerBit(collider->layer_))) return true;
    }
    return false;
}

} // namespace engine
