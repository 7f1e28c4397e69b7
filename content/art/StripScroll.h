#pragma once
#include "engine/scene/Component.h"

// Slides its node sideways forever, wrapping every `period` canvas units: a
// striped strip inside a mask reads as a running belt. Unscaled time, so it
// runs while the game loads.
class StripScroll : public engine::Component {
public:
    StripScroll(float period, float speed) : period_(period), speed_(speed) {}

protected:
    void update() override;

private:
    float period_;
    float speed_;
    float offset_ = 0;
};
