/*
 * Turns variable frame time into fixed Box2D steps and hands the resulting contacts to components.
 * Each frame, advance() banks the elapsed time, pulls node poses into the bodies before the first
 * step, steps, writes moved bodies back to their nodes and then delivers what the listener
 * recorded. Queries run the same pull first, so they see nodes that moved since the last step. The
 * collision masks are what the contact filter reads, and changing them refilters the existing
 * fixtures. The body and collider lists hold raw pointers, so a component must be removed before
 * it is destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Rounding in the float frame time must not cost a step (60 frames of 1/60 s are 50 steps).
constexpr double kStepTolerance = 1e-6;
// Callbacks that deactivate nodes queue more exits; deliver those in the same frame, within reason.
constexpr int kMaxDeliveryRounds = 4;

bool inRange(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// The tree query only finds fixtures whose bounding boxes overlap, so TestPoint makes the exact
// check. Returning false ends the query at the first match; with several colliders under the
// point, Box2D's traversal order decides which one is found.
class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::uint32_t mask) : point_(point), mask_(mask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        if (c && (mask_ & PhysicsWorld::layerBit(c->layer())) && fixture->TestPoint(point_)) found = c;
        return found == nullptr;
    }
    Collider2D* found = nullptr;

private:
    b2Vec2 point_;
    std::uint32_t mask_;
};

// Box2D reports fixtures along a ray in no particular order. Returning the fraction clips the ray
// there, so a later report can only be closer and the last one stored is the nearest hit.
class ClosestRay final : public b2RayCastCallback {
public:
    explicit ClosestRay(std::uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        if (!c || !(mask_ & PhysicsWorld::layerBit(c->layer()))) return -1; // pass through
        hit.collider = c;
        hit.point = fromB2(point);
        hit.normal = fromB2(normal);
        hit.fraction = fraction;
        return fraction; // only closer hits from now on
    }
    RaycastHit2D hit;

private:
    std::uint32_t mask_;
};

} // namespace

// The world keeps plain pointers to the listener and filter. Both are declared before world_, so
// they are destroyed after it.
PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      listener_(std::make_unique<ContactListener>()),
      filter_(std::make_unique<LayerContactFilter>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    collisionMasks_.fill(kAllLayers);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::advance(float dt) {
    accumulator_ += dt;
    int steps = 0;
    while (accumulator_ + kStepTolerance >= Time::fixedDeltaTime && steps < maxStepsPerFrame_) {
        // Bodies only need the nodes' poses when the world is about to move.
        if (steps == 0) syncTransforms();
        step();
        accumulator_ -= Time::fixedDeltaTime;
        ++steps;
    }
    // After hitting the step limit only the part of a step left over is kept. With steps of 0.02 s
    // and a limit of 8, a 0.25 s frame runs 0.16 s, and the remaining 0.09 s shrinks to 0.01 s.
    if (steps == maxStepsPerFrame_) accumulator_ = std::fmod(accumulator_, double(Time::fixedDeltaTime));
    // The tolerance can let a step run slightly early and leave a tiny negative remainder.
    accumulator_ = std::max(accumulator_, 0.0);
    // Nodes are updated before delivery, so callbacks see the poses the steps produced.
    if (steps > 0) writeBodiesToNodes();
    // Runs even without a step, because disabling or destroying a body between steps also ends
    // contacts.
    deliverContacts();
}

void PhysicsWorld::step() {
    world_->Step(Time::fixedDeltaTime, kVelocityIterations, kPositionIterations);
    ++stepCount_;
}

void PhysicsWorld::syncTransforms() {
    // This loop relies on pulling a body never adding to or removing from bodies_.
    for (Rigidbody2D* body : bodies_) body->pullFromNode();
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->pullFromNode();
}

void PhysicsWorld::writeBodiesToNodes() {
    for (Rigidbody2D* body : bodies_) body->pushToNode();
}

void PhysicsWorld::deliverContacts() {
    for (int round = 0; round < kMaxDeliveryRounds && !listener_->pending().empty(); ++round) {
        // The swap leaves the listener an empty list, so contacts recorded by callbacks wait for
        // the next round instead of growing the vector being walked. Whatever is left after the
        // last round stays pending until the next frame.
        delivering_.swap(listener_->pending());
        for (const ContactEvent& e : delivering_) {
            deliver(e, true);
            deliver(e, false);
        }
        delivering_.clear();
    }
}

// Runs twice per event, once for each node, with the two sides swapped. The signs follow the
// receiver: an event normal of (0, 1) reaches B unchanged and A as (0, -1), while the relative
// velocity is negated for B instead.
void PhysicsWorld::deliver(const ContactEvent& e, bool toA) {
    const Ref<Node>& self = toA ? e.nodeA : e.nodeB;
    Node* node = self.get();
    // An event for a node that is gone or inactive is dropped for that side only; the other side
    // still gets its call.
    if (!node || !node->activeInHierarchy()) return;
    Collision2D c;
    c.otherNode = toA ? e.nodeB : e.nodeA;
    c.collider = toA ? e.colliderA : e.colliderB;
    c.otherCollider = toA ? e.colliderB : e.colliderA;
    c.rigidbody = toA ? e.bodyA : e.bodyB;
    c.otherRigidbody = toA ? e.bodyB : e.bodyA;
    c.normal = toA ? -e.normal : e.normal;
    c.points = e.points;
    c.pointCount = e.pointCount;
    c.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
    // Index loop with liveness checks: a callback may add components or deactivate the node.
    for (std::size_t i = 0; self && node->activeInHierarchy() && i < node->componentCount(); ++i) {
        Component* comp = node->component(i);
        if (!comp->isActiveAndEnabled()) continue;
        if (e.trigger) e.begin ? comp->onTriggerEnter2D(c) : comp->onTriggerExit2D(c);
        else e.begin ? comp->onCollisionEnter2D(c) : comp->onCollisionExit2D(c);
    }
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 gravity) { world_->SetGravity(toB2(gravity)); }

bool PhysicsWorld::continuousCollision() const { return world_->GetContinuousPhysics(); }
void PhysicsWorld::setContinuousCollision(bool on) { world_->SetContinuousPhysics(on); }

void PhysicsWorld::setMaxStepsPerFrame(int steps) {
    if (steps < 1) {
        Log::warn("physics: at least one step per frame is needed, ignoring " + std::to_string(steps));
        return;
    }
    maxStepsPerFrame_ = steps;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b)) {
        Log::error("physics: layers run from 0 to 31, cannot set collision of " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // Skips refiltering every fixture when nothing changes.
    if (layersCollide(a, b) == collide) return;
    // Both rows change together, which keeps the matrix symmetric and lets layersCollide() read
    // just one. Separating layers 3 and 5 clears bit 5 in mask 3 and bit 3 in mask 5.
    if (collide) {
        collisionMasks_[a] |= layerBit(b);
        collisionMasks_[b] |= layerBit(a);
    } else {
        collisionMasks_[a] &= ~layerBit(b);
        collisionMasks_[b] &= ~layerBit(a);
    }
    refilterAll();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // The range checks come first because they guard both the array index and the shift; a layer
    // outside the range collides with nothing.
    return inRange(a) && inRange(b) && (collisionMasks_[a] & layerBit(b)) != 0;
}

void PhysicsWorld::refilterAll() {
    // Touching pairs that may no longer collide end at the next step; new pairs are found then too.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

int PhysicsWorld::validLayer(const Node& node) {
    if (inRange(node.layer())) return node.layer();
    Log::warn("physics: node '" + node.path() + "' has layer " + std::to_string(node.layer()) +
              " outside 0..31, colliding as layer 0");
    return 0;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask) {
    syncTransforms();
    PointQuery query(toB2(point), layerMask);
    b2AABB box;
    // The small margin only gathers candidates; the callback still tests the exact point.
    box.lowerBound = toB2(point) - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = toB2(point) + b2Vec2(b2_linearSlop, b2_linearSlop);
    world_->QueryAABB(&query, box);
    return query.found;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    const Vec2 dir = direction.normalized();
    // Box2D asserts on a ray of zero length. Writing the test as a negation also turns away a NaN
    // distance.
    if (dir == Vec2{} || !(distance > 0)) return {};
    syncTransforms();
    ClosestRay ray(layerMask);
    world_->RayCast(&ray, toB2(origin), toB2(origin + dir * distance));
    // The fraction is relative to the full ray: 0.25 of a distance of 8 is 2. On a miss both stay
    // 0.
    ray.hit.distance = ray.hit.fraction * distance;
    return ray.hit;
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

void PhysicsWorld::remove(Rigidbody2D* body) { std::erase(bodies_, body); }
void PhysicsWorld::remove(Collider2D* collider) { std::erase(colliders_, collider); }

} // namespace engine
