#include "engine/physics/NodeBodySync.h"

#include <box2d/b2_body.h>

#include "engine/physics/B2Convert.h"
#include "engine/scene/Node.h"

namespace engine {

void NodeBodySync::capture(const Node& node, const ParentPose& parent, const b2Body& body) {
    parent_ = parent;
    localPosition_ = node.localPosition().xy();
    localRotation_ = node.localRotation();
    bodyPosition_ = body.GetPosition();
    bodyAngle_ = body.GetAngle();
}

void NodeBodySync::pullFromNode(const Node& node, const ParentPose& parent, b2Body& body) {
    // Cheap test on the inputs of the world transform; the full transform only when one changed.
    if (parent == parent_ && node.localPosition().xy() == localPosition_ && node.localRotation() == localRotation_)
        return;
    body.SetTransform(toB2(node.position().xy()), node.rotation() * kDegToRad);
    // A sleeping body dropped somewhere new must notice what it now touches.
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
    capture(node, parent, body);
}

void NodeBodySync::pushToNode(Node& node, const b2Body& body) {
    const b2Vec2 position = body.GetPosition();
    const float angle = body.GetAngle();
    if (position.x == bodyPosition_.x && position.y == bodyPosition_.y && angle == bodyAngle_) return;
    node.setPosition({position.x, position.y, node.position().z});
    node.setRotation(angle * kRadToDeg);
    // The parent is read afresh: another body's write-back may just have moved it.
    capture(node, ParentPose::of(node), body);
}

} // namespace engine
