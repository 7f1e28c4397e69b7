/*
 * A plain colour value whose operations return new colours and can run at compile time. No
 * operation clamps, so channels may leave 0..1. The default is opaque white, which leaves the
 * other colour unchanged when multiplied.
 */
#pragma once
#include <cstdint>

namespace engine {

// Linear 0..1 channels, as the game's tables and tweens speak of colour.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // Reads hex as 0xRRGGBB and ignores higher bits; 0xFF8000 gives r 1, g 128/255 (about 0.502)
    // and b 0. Alpha comes only from the second argument.
    static constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
        return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

} // namespace engine
