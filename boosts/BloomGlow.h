#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

// The glow over the floor while every line is super accelerated: a soft
// light that breathes. Switched on and off by the event panel; off it is
// hidden and costs nothing.
class BloomGlow : public engine::Component {
public:
    static constexpr float kPeriod = 1.2f; // seconds of one breath
    static constexpr float kLow = 0.2f;
    static constexpr float kHigh = 0.55f;

    void setOn(bool on);
    bool isOn() const;

protected:
    void awake() override;
    void update() override;

private:
    engine::Image* image_ = nullptr;
    float phase_ = 0;
};
