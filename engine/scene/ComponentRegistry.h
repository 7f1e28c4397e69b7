#pragma once
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Node;

// The frame's view of components: which wait for start, which update, and
// what is to be destroyed when the frame ends.
class ComponentRegistry {
public:
    void enabled(Component* c);  // after onEnable
    void disabled(Component* c); // after onDisable

    void runStarts();
    void runUpdates();
    void runLateUpdates();

    void queueDestroy(Node* n);
    void queueDestroy(Component* c);
    void flushDestroys();

    std::size_t updatingCount() const { return updating_.size(); }

private:
    template <class Step>
    void forEachUpdating(Step step);
    void compact();

    std::vector<Component*> pendingStart_;
    std::vector<Component*> updating_; // null slots are compacted between passes
    bool holes_ = false;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
};

} // namespace engine
