#pragma once
#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Visits the active nodes of the loaded scenes in scene order (parents before
// children, earlier siblings first). `visit(Node&)` returns false to skip the
// node's children.
template <class Visit>
void walkActiveNodes(Runtime& runtime, Visit&& visit) {
    auto walk = [&](auto& self, Node& n) -> void {
        if (!n.activeInHierarchy() || !visit(n)) return;
        for (std::size_t i = 0; i < n.childCount(); ++i) self(self, *n.child(i));
    };
    for (Scene* s : {&runtime.scenes().activeScene(), &runtime.scenes().persistentScene()}) {
        Node& holder = s->holder();
        for (std::size_t i = 0; i < holder.childCount(); ++i) walk(walk, *holder.child(i));
    }
}

} // namespace engine
