#pragma once
#include "floor/Mechanism.h"

namespace engine {
class Animator;
}

// A piston that pumps faster while its belt is accelerated.
class Huosai : public Mechanism {
public:
    engine::Animator* ani = nullptr;

    void changeState(int state) override;

protected:
    void awake() override;
};
