#pragma once
#include "engine/Runtime.h"
#include "engine/render/WorldPose.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Visits the active nodes of the loaded scenes in scene order (parents before
// children, earlier siblings first) with their world poses.
// `visit(Node&, const WorldPose&)` returns false to skip the node's children.
template <class Visit>
void walkActiveNodes(Runtime& runtime, Visit&& visit) {
    auto walk = [&](auto& self, Node& n, const WorldPose& parent) -> void {
        if (!n.activeInHierarchy()) return;
        const WorldPose pose = parent.child(n);
        if (!visit(n, pose)) return;
        for (std::size_t i = 0; i < n.childCount(); ++i) self(self, *n.child(i), pose);
    };
    for (Scene* s : {&runtime.scenes().activeScene(), &runtime.scenes().persistentScene()}) {
        Node& holder = s->holder();
        for (std::size_t i = 0; i < holder.childCount(); ++i) walk(walk, *holder.child(i), WorldPose{});
    }
}

} // namespace engine
