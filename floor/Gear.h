#pragma once
#include "floor/Mechanism.h"

namespace engine {
class Node;
}

// A gear turning with its belt; its speed overlay shows while the belt is accelerated.
class Gear : public Mechanism {
public:
    float angular = 0;
    float radius = 0.74f;
    engine::Node* speedSp = nullptr; // child "Gear_speed"

    void Drive() override;
    void changeState(int state) override;

protected:
    void awake() override;
};
