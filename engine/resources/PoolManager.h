#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;
class Runtime;

// Named pools of reusable node instances. Each pool parks its idle instances
// under an inactive holder node, a root of the scene that was active when the
// pool was made; when that scene unloads, the pool is forgotten with it.
// Instances destroyed by anyone else simply drop out of their pool.
class PoolManager {
public:
    // Makes a fresh instance under `parent` (the pool's holder), typically a prefab instantiation.
    using Factory = std::function<Node*(Node* parent)>;

    explicit PoolManager(Runtime& runtime);
    ~PoolManager();
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // False (logged) when a live pool already has that name or the factory is empty.
    bool createPool(std::string name, Factory factory);
    bool hasPool(std::string_view name);

    // Reuses a parked instance or makes one; it ends up active under `parent`
    // (a scene root when null), keeping its local placement unless one is given.
    // Null (logged) for an unknown pool or a factory that made nothing.
    Node* spawn(std::string_view name, Node* parent = nullptr, std::optional<Vec3> localPosition = std::nullopt);
    // Deactivates the instance and parks it. A node no pool knows is only deactivated (logged).
    bool despawn(Node* node);
    // Makes parked instances until `count` are parked; returns how many were made.
    int prewarm(std::string_view name, int count);

    int activeCount(std::string_view name);
    int parkedCount(std::string_view name);
    bool isSpawned(const Node* node);

private:
    struct Pool {
        Factory factory;
        Ref<Node> holder;
        std::vector<Ref<Node>> spawned;
        std::vector<Ref<Node>> parked;
        void prune();
    };
    // The pool, unless its holder is gone (then it is forgotten).
    Pool* find(std::string_view name);
    Node* make(Pool& pool, std::string_view name);

    Runtime& runtime_;
    std::map<std::string, Pool, std::less<>> pools_;
};

} // namespace engine
