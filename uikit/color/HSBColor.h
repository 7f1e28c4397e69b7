#pragma once
#include "engine/math/Color.h"

namespace CommonWorkFlow {

// Hue, saturation, brightness and alpha. The hue is in turns (degrees / 360).
struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    constexpr HSBColor() = default;
    constexpr HSBColor(float h_, float s_, float b_, float a_ = 1) : h(h_), s(s_), b(b_), a(a_) {}
    explicit HSBColor(engine::Color color) : HSBColor(FromColor(color)) {}

    static HSBColor FromColor(engine::Color color);
    // Channels are clamped to 0..1; a hue beyond one turn gives black.
    static engine::Color ToColor(HSBColor hsb);
    engine::Color ToColor() const { return ToColor(*this); }

    // Blends through the colour wheel along the shorter arc. A black side
    // takes hue and saturation from the other, a grey side its hue. t is clamped to 0..1.
    static HSBColor Lerp(HSBColor a, HSBColor b, float t);

    constexpr bool operator==(const HSBColor&) const = default;
};

} // namespace CommonWorkFlow
