#include "engine/physics/NodeBodySync.h"

#include <box2d/b2_body.h>

#include "engine/physics/B2Convert.h"
#include "engine/scene/Node.h"

namespace engine {

void NodeBodySync::capture(const Node& node, const b2Body& body) {
    nodePosition_ = node.position().xy();
    nodeRotation_ = node.rotation();
    bodyPosition_ = body.GetPosition();
    bodyAngle_ = body.GetAngle();
}

void NodeBodySync::pullFromNode(const Node& node, b2Body& body) {
    const Vec2 position = node.position().xy();
    const float rotation = node.rotation();
    if (position == nodePosition_ && rotation == nodeRotation_) return;
    body.SetTransform(toB2(position), rotation * kDegToRad);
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
    // Read the node back: a parent's transform may round, and the next pull must not see that as a move.
    capture(node, body);
}

} // namespace engine
