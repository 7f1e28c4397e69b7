/*
 * Copies what Box2D reports about a contact into a ContactEvent at the end of pending_, so the
 * order of events is kept. Everything is read at once, because the contact and its manifold belong
 * to Box2D and may change or vanish after the callback. Velocity is stored for begins and ends,
 * normal and points only for solid begins.
 */
#include "engine/physics/ContactListener.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void ContactListener::record(b2Contact& contact, bool begin) {
    auto* a = reinterpret_cast<Collider2D*>(contact.GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(contact.GetFixtureB()->GetUserData().pointer);
    if (!a || !b) return;
    ContactEvent& e = pending_.emplace_back();
    e.begin = begin;
    // One sensor is enough to make the pair a trigger.
    e.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    e.colliderA = a;
    e.colliderB = b;
    e.nodeA = &a->node();
    e.nodeB = &b->node();
    e.bodyA = a->attachedRigidbody();
    e.bodyB = b->attachedRigidbody();
    // With A moving at (2, 0) and B at (-1, 0) this is (-3, 0). Spin is not included.
    e.relativeVelocity = fromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
                                contact.GetFixtureA()->GetBody()->GetLinearVelocity());
    if (!begin || e.trigger) return;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    e.normal = fromB2(manifold.normal);
    // The world manifold carries no count, so it comes from the local one, which holds at most two
    // points, as many as the array.
    e.pointCount = contact.GetManifold()->pointCount;
    for (int i = 0; i < e.pointCount; ++i) e.points[static_cast<std::size_t>(i)] = fromB2(manifold.points[i]);
}

} // namespace engine
