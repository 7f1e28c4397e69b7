/*
 * Keeps reusable nodes in two lists per pool, spawned and parked, and moves them from one to the
 * other as they are handed out and returned. Lookups by name go through find, which forgets a pool
 * whose holder has died and clears dead references from a live one, so the lists are tidied on use
 * and not when a node is destroyed. A parked node sits under the inactive holder with its own
 * active flag off, and spawn relies on both to place the node before waking it.
 */
#include "engine/resources/PoolManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

PoolManager::PoolManager(Runtime& runtime) : runtime_(runtime) {}
PoolManager::~PoolManager() = default;

void PoolManager::Pool::prune() {
    const auto dead = [](const Ref<Node>& n) { return !n; };
    std::erase_if(spawned, dead);
    std::erase_if(parked, dead);
}

PoolManager::Pool* PoolManager::find(std::string_view name) {
    const auto it = pools_.find(name);
    if (it == pools_.end()) return nullptr;
    if (!it->second.holder) {
        Log::info("pool '" + it->first + "' forgotten: its scene is gone");
        pools_.erase(it);
        return nullptr;
    }
    it->second.prune();
    return &it->second;
}

bool PoolManager::createPool(std::string name, Factory factory) {
    if (!factory) {
        Log::error("pool '" + name + "': no factory");
        return false;
    }
    // This lookup also forgets a pool whose scene has unloaded, which frees the name for use
    // again.
    if (find(name)) {
        Log::warn("pool '" + name + "' already exists");
        return false;
    }
    Node* holder = Node::create("Pool " + name);
    holder->setActive(false); // parked instances sleep: no updates, no callbacks
    pools_[name] = Pool{std::move(factory), holder, {}, {}};
    return true;
}

bool PoolManager::hasPool(std::string_view name) { return find(name) != nullptr; }

Node* PoolManager::make(Pool& pool, std::string_view name) {
    Node* node = pool.factory(pool.holder.get());
    if (!node) {
        Log::error("pool '" + std::string(name) + "': the factory made nothing");
        return nullptr;
    }
    // The inactive holder keeps components asleep while the factory builds under it. The node's
    // own flag must be off as well, or moving it under an active parent in spawn would wake it
    // before it is placed.
    node->setActive(false);
    node->setParent(pool.holder.get(), false);
    return node;
}

Node* PoolManager::spawn(std::string_view name, Node* parent, std::optional<Vec3> localPosition) {
    Pool* pool = find(name);
    if (!pool) {
        Log::warn("spawn: no pool named '" + std::string(name) + "'");
        return nullptr;
    }
    Node* node = nullptr;
    if (!pool->parked.empty()) {
        node = pool->parked.back().get();
        pool->parked.pop_back();
    } else {
        node = make(*pool, name);
        if (!node) return nullptr;
    }
    // Recorded before activation, so a despawn called from onEnable finds the node in this list.
    pool->spawned.emplace_back(node);
    // Placed first, then activated, so onEnable sees the instance where it will live.
    node->setParent(parent, false);
    if (localPosition) node->setLocalPosition(*localPosition);
    node->setActive(true);
    return node;
}

bool PoolManager::despawn(Node* node) {
    if (!node) return false;
    for (auto it = pools_.begin(); it != pools_.end(); ++it) {
        auto& spawned = it->second.spawned;
        const auto at = std::find_if(spawned.begin(), spawned.end(), [node](const Ref<Node>& n) { return n == node; });
        if (at == spawned.end()) continue;
        // Erased before find runs, because find prunes the same vector and would invalidate the
        // iterator. It may also erase the map entry, so the loop is left on both outcomes.
        spawned.erase(at);
        Pool* pool = find(it->first);
        if (!pool) break; // its scene is gone: treated like an unknown node
        node->setActive(false);
        node->setParent(pool->holder.get(), false);
        pool->parked.emplace_back(node);
        return true;
    }
    for (auto& [name, pool] : pools_)
        if (std::any_of(pool.parked.begin(), pool.parked.end(), [node](const Ref<Node>& n) { return n == node; }))
            return true; // already parked
    Log::warn("despawn: '" + node->path() + "' is not out of any pool; only deactivating it");
    node->setActive(false);
    return false;
}

int PoolManager::prewarm(std::string_view name, int count) {
    Pool* pool = find(name);
    if (!pool) {
        Log::warn("prewarm: no pool named '" + std::string(name) + "'");
        return 0;
    }
    int made = 0;
    // Counts parked nodes only: with 2 parked and a count of 5 it makes 3, however many are
    // spawned.
    while (static_cast<int>(pool->parked.size()) < count) {
        Node* node = make(*pool, name);
        if (!node) break;
        pool->parked.emplace_back(node);
        ++made;
    }
    return made;
}

int PoolManager::activeCount(std::string_view name) {
    const Pool* pool = find(name);
    return pool ? static_cast<int>(pool->spawned.size()) : 0;
}

int PoolManager::parkedCount(std::string_view name) {
    const Pool* pool = find(name);
    return pool ? static_cast<int>(pool->parked.size()) : 0;
}

// Does not go through find, so dead references may still be listed; the null test on the argument
// keeps a null node from matching one of them.
bool PoolManager::isSpawned(const Node* node) {
    for (auto& [name, pool] : pools_)
        for (const Ref<Node>& n : pool.spawned)
            if (node && n.get() == node) return true;
    return false;
}

} // namespace engine
