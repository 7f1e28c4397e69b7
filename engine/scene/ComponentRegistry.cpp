/*
 * Tracks enabled components by raw pointer in two lists, those waiting for start and those
 * updating, and holds references to what is queued for destruction. A component comes in through
 * enabled, goes through runStarts once, and after that joins the update list directly. Disabling
 * leaves a null in that list, so a pass walking it keeps its place, and the next pass closes the
 * gaps. flushDestroys empties both destroy queues, including whatever the callbacks add.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

void ComponentRegistry::enabled(Component* c) {
    if (!c->started_) {
        if (!c->pendingStart_) {
            c->pendingStart_ = true;
            pendingStart_.push_back(c);
        }
        return;
    }
    if (c->updateSlot_ < 0) {
        c->updateSlot_ = static_cast<int>(updating_.size());
        updating_.push_back(c);
    }
}

void ComponentRegistry::disabled(Component* c) {
    if (c->pendingStart_) {
        c->pendingStart_ = false;
        std::erase(pendingStart_, c);
    }
    if (c->updateSlot_ >= 0) {
        updating_[c->updateSlot_] = nullptr;
        c->updateSlot_ = -1;
        holes_ = true;
    }
}

void ComponentRegistry::runStarts() {
    // A start may enable further components; they start in this same pass.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        // These components have left pendingStart_, so one that is disabled and enabled again
        // during the pass is queued afresh. The started_ test below then keeps it from starting
        // twice.
        for (Component* c : batch) c->pendingStart_ = false;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            // A start may disable or destroy a later component of the batch.
            if (!c || c->started_ || !c->live_) continue;
            // Set before the call, so a component that switches itself off and on inside start
            // joins the update list and not the start queue.
            c->started_ = true;
            Ref<Component> alive(c);
            c->start();
            if (alive && c->live_) enabled(c);
        }
    }
}

// Walks by index because a step may enable components, which can move the vector's storage and
// would invalidate an iterator.
template <class Step>
void ComponentRegistry::forEachUpdating(Step step) {
    compact();
    // Components enabled during the pass join from the next pass on.
    const std::size_t n = updating_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = updating_[i]) step(c);
}

void ComponentRegistry::runUpdates() {
    forEachUpdating([](Component* c) { c->update(); });
}

void ComponentRegistry::runLateUpdates() {
    forEachUpdating([](Component* c) { c->lateUpdate(); });
}

void ComponentRegistry::compact() {
    if (!holes_) return;
    std::erase(updating_, nullptr);
    // Each component stores its own index, so the survivors are renumbered: with A, null, B the
    // slot of B goes from 2 to 1.
    for (std::size_t i = 0; i < updating_.size(); ++i) updating_[i]->updateSlot_ = static_cast<int>(i);
    holes_ = false;
}

void ComponentRegistry::queueDestroy(Node* n) { destroyNodes_.emplace_back(n); }
void ComponentRegistry::queueDestroy(Component* c) { destroyComponents_.emplace_back(c); }

void ComponentRegistry::flushDestroys() {
    // onDestroy may destroy more; keep going until nothing is queued.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Moved to a local list, because callbacks may queue more while this one is walked.
        // Components go before nodes, so a component queued together with its node is removed
        // while the node still exists.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) c->node().removeComponent(c);
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& ref : nodes) {
            Node* n = ref.get();
            if (!n) continue; // went with an ancestor
            n->destroyNow();
            // Taken from its parent only after the teardown; the end of this iteration frees it
            // with its subtree.
            auto owned = n->release();
        }
    }
}

} // namespace engine
