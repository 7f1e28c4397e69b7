/*
 * Snapshots the parent's world pose; a node without a parent gets the default one.
 */
#include "engine/physics/ParentPose.h"

#include "engine/scene/Node.h"

namespace engine {

ParentPose ParentPose::of(const Node& child) {
    const Node* p = child.parent();
    if (!p) return {};
    return {p, p->position().xy(), p->rotation(), p->lossyScale()};
}

} // namespace engine
