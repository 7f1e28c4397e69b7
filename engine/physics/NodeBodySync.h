#pragma once
#include <box2d/b2_math.h>

#include "engine/math/Vec2.h"

class b2Body;

namespace engine {

class Node;

// Remembers the pose on which a node and its body last agreed, so each side
// can tell whether the other moved since: code moving the node (or an
// ancestor) teleports the body, the simulation moving the body moves the node.
class NodeBodySync {
public:
    void capture(const Node& node, const b2Body& body);
    void pullFromNode(const Node& node, b2Body& body);
    void pushToNode(Node& node, const b2Body& body);

private:
    Vec2 nodePosition_;
    float nodeRotation_ = 0;
    b2Vec2 bodyPosition_{0, 0};
    float bodyAngle_ = 0;
};

} // namespace engine
