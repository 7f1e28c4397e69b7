#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Random.h"

// Speed lines racing across the screen while every line is super
// accelerated. Each child of the node is one streak; they run the way the
// belts carry the items and come round again at a new height.
class SpeedStreaks : public engine::Component {
public:
    float halfWidth = 700;  // streaks wrap beyond this distance from the centre
    float halfHeight = 800; // and are spread over this height
    float minSpeed = 2200;  // canvas units per second
    float maxSpeed = 3600;

    void setOn(bool on);
    bool isOn() const;

protected:
    void awake() override;
    void update() override;

private:
    void respawn(std::size_t i, bool anywhere);

    std::vector<float> speeds_;
    // Its own draws: a look must not shift the game's random sequence.
    engine::Random random_{20261224};
};
