#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ContactListener;
class LayerContactFilter;
class Node;
class Rigidbody2D;
class Runtime;
struct ContactEvent;

// The 2D physics of the runtime: a Box2D world stepped at a fixed rate, kept
// in sync with the nodes that carry Rigidbody2D and collider components, and
// the source of their contact callbacks.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Frame phase: fixed steps for the elapsed game time, then the contact callbacks.
    void advance(float dt);
    // Brings bodies to where code has put their nodes: done before the first
    // step of a frame and before every query, so frames without a step cost nothing.
    void syncTransforms();

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    // A long hitch runs at most this many steps; the rest of the time is dropped.
    int maxStepsPerFrame() const { return maxStepsPerFrame_; }
    void setMaxStepsPerFrame(int steps);
    // On (the default), fast bodies are swept between steps so they cannot pass
    // through thin shapes; a world whose shapes are thick enough for its
    // fastest body can save that work.
    bool continuousCollision() const;
    void setContinuousCollision(bool on);
    // Fixed steps taken since the runtime started.
    std::int64_t stepCount() const { return stepCount_; }

    // The layer collision matrix; every pair collides until told otherwise.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    static std::uint32_t layerBit(int layer) { return 1u << layer; }

    // Queries see triggers too. Masks are sets of layerBit values. A ray that
    // starts inside a collider does not hit that collider.
    Collider2D* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask = kAllLayers);

    // Box2D bodies in the world (rigidbodies plus one per static collider).
    int bodyCount() const;
    // The Box2D world itself, read-only: for benchmarks that copy its bodies.
    const b2World& box2d() const { return *world_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    b2World& world() { return *world_; }
    void add(Rigidbody2D* body) { bodies_.push_back(body); }
    void remove(Rigidbody2D* body);
    void add(Collider2D* collider) { colliders_.push_back(collider); }
    void remove(Collider2D* collider);
    // The node's layer, or 0 with a warning when it lies outside 0..31.
    static int validLayer(const Node& node);

    void step();
    void writeBodiesToNodes();
    void deliverContacts();
    void deliver(const ContactEvent& e, bool toA);
    void refilterAll();

    Runtime& runtime_;
    std::unique_ptr<ContactListener> listener_;
    std::unique_ptr<LayerContactFilter> filter_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<ContactEvent> delivering_;
    std::array<std::uint32_t, kLayerCount> collisionMasks_;
    double accumulator_ = 0;
    int maxStepsPerFrame_ = 8;
    std::int64_t stepCount_ = 0;
};

} // namespace engine
