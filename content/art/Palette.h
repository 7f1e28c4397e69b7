/*
 * Defines the fixed colours as compile-time constants and computes one more per production line in
 * lineHue. ShapeArt.cpp writes out some of the same hex values itself, such as the three in its
 * tread. A change to one of those here has to be made there too if the two are to keep matching.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

// The game's colours: a warm, bright toy factory.
namespace Palette {

inline constexpr engine::Color skyTop = engine::Color::rgb(0xFFE8C2);
inline constexpr engine::Color skyBottom = engine::Color::rgb(0xF6B980);
inline constexpr engine::Color wall = engine::Color::rgb(0xFFF5E6);
inline constexpr engine::Color wallEdge = engine::Color::rgb(0xE9C9A0);
inline constexpr engine::Color tread = engine::Color::rgb(0x4A4E5A);
inline constexpr engine::Color treadLight = engine::Color::rgb(0x6B7080);
inline constexpr engine::Color frame = engine::Color::rgb(0x2F323A);
inline constexpr engine::Color gold = engine::Color::rgb(0xFFC928);
inline constexpr engine::Color goldEdge = engine::Color::rgb(0xC98A00);
inline constexpr engine::Color goldText = engine::Color::rgb(0x7A4A00);
inline constexpr engine::Color buy = engine::Color::rgb(0x5BC85B);
inline constexpr engine::Color buyPressed = engine::Color::rgb(0x3FA33F);
inline constexpr engine::Color disabled = engine::Color::rgb(0xB9B9B9);
inline constexpr engine::Color disabledText = engine::Color::rgb(0x8C8C8C);
inline constexpr engine::Color video = engine::Color::rgb(0xFF9F1C);
inline constexpr engine::Color badge = engine::Color::rgb(0xF2545B);
inline constexpr engine::Color card = engine::Color::rgb(0xFFFFFF);
inline constexpr engine::Color ink = engine::Color::rgb(0x3B2F2F);
inline constexpr engine::Color inkSoft = engine::Color::rgb(0x7A6A60);
inline constexpr engine::Color veil = engine::Color(0, 0, 0, 0.5f);

// Line n's own hue: twelve steps round the colour wheel at one lightness,
// taken five steps at a time so neighbouring lines never look alike.
inline engine::Color lineHue(int line) {
    const float h = static_cast<float>(((line - 1) * 5) % 12) / 12.0f, s = 0.62f, l = 0.58f;
    auto channel = [&](float n) {
        const float k = std::fmod(n + h * 12, 12.0f), a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0f, std::min({k - 3, 9 - k, 1.0f}));
    };
    return {channel(0), channel(8), channel(4), 1};
}

} // namespace Palette
