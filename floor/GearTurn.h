#pragma once
namespace engine {
class Node;
}

// One frame of a gear's turn: belt velocity over radius, in degrees per second.
float turnGear(engine::Node& node, float velocity, float radius);
