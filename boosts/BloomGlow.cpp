/*
 * Breathes an image's alpha along a cosine wave each frame; switching it restarts the breath at
 * its dimmest.
 */
#include "boosts/BloomGlow.h"

#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

void BloomGlow::awake() { image_ = getComponent<engine::Image>(); }

void BloomGlow::setOn(bool on) {
    phase_ = 0;
    node().setActive(on);
}

bool BloomGlow::isOn() const { return node().activeSelf(); }

void BloomGlow::update() {
    if (!image_) return;
    phase_ = std::fmod(phase_ + engine::Runtime::get().time().deltaTime() / kPeriod, 1.0f);
    // Phase 0 gives wave 0 and alpha 0.2; phase 0.5 gives wave 1 and alpha 0.55.
    const float wave = 0.5f - 0.5f * std::cos(phase_ * 2 * std::numbers::pi_v<float>);
    engine::Color c = image_->color();
    c.a = kLow + (kHigh - kLow) * wave;
    image_->setColor(c);
}
