#pragma once
#include "floor/Mechanism.h"

// A gear turning with its belt, without a speed overlay.
class GearYing : public Mechanism {
public:
    float angular = 0;
    float radius = 0.74f;

    void Drive() override;
};
