#include "engine/physics/NodeBodySync.h"

#include <box2d/b2_body.h>

#include "engine/physics/B2Convert.h"
#include "engine/scene/Node.h"

namespace engine {

void NodeBodySync::capture(const Node& node, const b2Body& body) {
    const WorldPose& pose = node.worldPose();
    nodePosition_ = pose.position;
    nodeRotation_ = pose.rotation;
    bodyPosition_ = body.GetPosition();
    bodyAngle_ = body.GetAngle();
}

void NodeBodySync::pullFromNode(const Node& node, b2Body& body) {
    const WorldPose& pose = node.worldPose();
    if (pose.position == nodePosition_ && pose.rotation == nodeRotation_) return;
    body.SetTransform(toB2(pose.position), pose.rotation * kDegToRad);
    // A sleeping body dropped somewhere new must notice what it now touches.
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
    capture(node, body);
}

void NodeBodySync::pushToNode(Node& node, const b2Body& body) {
    const b2Vec2 position = body.GetPosition();
    const float angle = body.GetAngle();
    if (position.x == bodyPosition_.x && position.y == bodyPosition_.y && angle == bodyAngle_) return;
    node.setPosition({position.x, position.y, node.position().z});
    node.setRotation(angle * kRadToDeg);
    // What the node now reads, rounding included, so the next pull sees no move.
    capture(node, body);
}

} // namespace engine
